<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>Calendar</name>
    <message>
        <source>January</source>
        <translation>Enero</translation>
    </message>
    <message>
        <source>February</source>
        <translation>Febrero</translation>
    </message>
    <message>
        <source>March</source>
        <translation>Marzo</translation>
    </message>
    <message>
        <source>April</source>
        <translation>Abril</translation>
    </message>
    <message>
        <source>May</source>
        <translation>Mayo</translation>
    </message>
    <message>
        <source>June</source>
        <translation>Junio</translation>
    </message>
    <message>
        <source>July</source>
        <translation>Julio</translation>
    </message>
    <message>
        <source>August</source>
        <translation>Agosto</translation>
    </message>
    <message>
        <source>September</source>
        <translation>Septiembre</translation>
    </message>
    <message>
        <source>October</source>
        <translation>Octubre</translation>
    </message>
    <message>
        <source>November</source>
        <translation>Noviembre</translation>
    </message>
    <message>
        <source>December</source>
        <translation>Diciembre</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Usage: tessara [--help | --version]</source>
        <translation>Uso: tessara [--help | --version]</translation>
    </message>
    <message>
        <source>A small city-building game: build parks, roads, houses, police and fire
stations and corporate towers, watch the months pass and collect the taxes
at every year end.</source>
        <translation>Un pequeño juego de construir ciudades: construye parques, calles, casas,
comisarías, parques de bomberos y torres de oficinas, mira pasar los meses y
cobra los impuestos al final de cada año.</translation>
    </message>
    <message>
        <source>  --help     show this help and exit</source>
        <translation>  --help     muestra esta ayuda y sale</translation>
    </message>
    <message>
        <source>  --version  show the version and exit</source>
        <translation>  --version  muestra la versión y sale</translation>
    </message>
    <message>
        <source>The saved game is SaveData/save.dat beside the program where you may write
there, else $XDG_DATA_HOME/tessara/SaveData/save.dat</source>
        <translation>La partida se guarda en SaveData/save.dat junto al programa si puedes escribir
allí; si no, en $XDG_DATA_HOME/tessara/SaveData/save.dat</translation>
    </message>
    <message>
        <source>The saved game is $XDG_DATA_HOME/tessara/SaveData/save.dat</source>
        <translation>La partida se guarda en $XDG_DATA_HOME/tessara/SaveData/save.dat</translation>
    </message>
    <message>
        <source>(~/.local/share/tessara/SaveData/save.dat when XDG_DATA_HOME is not set).</source>
        <translation>(~/.local/share/tessara/SaveData/save.dat si XDG_DATA_HOME no está definida).</translation>
    </message>
    <message>
        <source>tessara: no display to open the game&apos;s window on (neither DISPLAY nor WAYLAND_DISPLAY is set): start it in a desktop session, or set DISPLAY or WAYLAND_DISPLAY to the display to use.</source>
        <translation>tessara: no hay ninguna pantalla en la que abrir la ventana del juego (no está definida DISPLAY ni WAYLAND_DISPLAY): inícialo en una sesión de escritorio o define DISPLAY o WAYLAND_DISPLAY con la pantalla que quieras usar.</translation>
    </message>
</context>
<context>
    <name>Form1</name>
    <message>
        <source>Load Game</source>
        <translation>Cargar</translation>
    </message>
    <message>
        <source>Save Game</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Exit Game</source>
        <translation>Salir</translation>
    </message>
    <message>
        <source>Population:</source>
        <translation>Población:</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Population</source>
        <translation>Población</translation>
    </message>
    <message>
        <source>Funds</source>
        <translation>Fondos</translation>
    </message>
    <message>
        <source>Tile</source>
        <translation>Casilla</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <comment>DL: the month&apos;s name, then the year</comment>
        <translation>%1 de %2</translation>
    </message>
    <message>
        <source>unknown tile</source>
        <translation>casilla desconocida</translation>
    </message>
    <message>
        <source>Palette</source>
        <translation>Paleta</translation>
    </message>
    <message>
        <source>The game was saved.</source>
        <translation>Se guardó la partida.</translation>
    </message>
    <message>
        <source>The saved game was loaded.</source>
        <translation>Se cargó la partida guardada.</translation>
    </message>
</context>
<context>
    <name>Form2</name>
    <message>
        <source>Start Game &gt;&gt;</source>
        <translation>Empezar partida &gt;&gt;</translation>
    </message>
    <message>
        <source>A city street with tall buildings</source>
        <translation>Una calle de ciudad con edificios altos</translation>
    </message>
    <message>
        <source>Starting the game</source>
        <translation>Empezando la partida</translation>
    </message>
</context>
<context>
    <name>Form4</name>
    <message>
        <source>Tessara - End of Year</source>
        <translation>Tessara - Fin de año</translation>
    </message>
    <message>
        <source>Population:</source>
        <translation>Población:</translation>
    </message>
    <message>
        <source>SUB TOTAL - Your income:</source>
        <translation>SUBTOTAL - Tus ingresos:</translation>
    </message>
    <message>
        <source>Tax = $6/per person</source>
        <translation>Tasa = $6/persona</translation>
    </message>
    <message>
        <source>Police + Fire Station Funding:</source>
        <translation>Fondos policía + bomberos:</translation>
    </message>
    <message>
        <source>$16/per Station</source>
        <translation>$16 por estación</translation>
    </message>
    <message>
        <source>LAST YEAR:</source>
        <translation>ANTERIOR:</translation>
    </message>
    <message>
        <source>TOTAL INCOME:</source>
        <translation>INGRESO TOTAL:</translation>
    </message>
    <message>
        <source>Continue Game</source>
        <translation>Continuar partida</translation>
    </message>
    <message>
        <source>Population</source>
        <translation>Población</translation>
    </message>
    <message>
        <source>Tax income</source>
        <translation>Ingresos por impuestos</translation>
    </message>
    <message>
        <source>Station funding</source>
        <translation>Fondos de policía y bomberos</translation>
    </message>
    <message>
        <source>Last year&apos;s net income</source>
        <translation>Ingreso neto del año anterior</translation>
    </message>
    <message>
        <source>Net income</source>
        <translation>Ingreso neto</translation>
    </message>
</context>
<context>
    <name>Form5</name>
    <message>
        <source>Tessara - The Headlines</source>
        <translation>Tessara - Los titulares</translation>
    </message>
    <message>
        <source>Citizen Poll</source>
        <translation>Encuesta</translation>
    </message>
    <message>
        <source>Is the Mayor doing a good job?</source>
        <translation>¿Hace bien su trabajo el alcalde?</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Sí</translation>
    </message>
    <message>
        <source>No</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Headlines</source>
        <translation>Titulares</translation>
    </message>
    <message>
        <source>Continue Game</source>
        <translation>Continuar partida</translation>
    </message>
    <message>
        <source>Yes, %1 percent</source>
        <translation>Sí, %1 por ciento</translation>
    </message>
    <message>
        <source>No, %1 percent</source>
        <translation>No, %1 por ciento</translation>
    </message>
</context>
<context>
    <name>Headlines</name>
    <message>
        <source>Mayor needs to get act together</source>
        <translation>El alcalde debe ponerse las pilas</translation>
    </message>
    <message>
        <source>City must grow faster</source>
        <translation>La ciudad debe crecer más rápido</translation>
    </message>
    <message>
        <source>City is growing</source>
        <translation>La ciudad crece</translation>
    </message>
    <message>
        <source>City growing steadily</source>
        <translation>La ciudad crece a buen ritmo</translation>
    </message>
    <message>
        <source>City population on a high</source>
        <translation>Población de la ciudad en máximos</translation>
    </message>
    <message>
        <source>Citizens call for more Fire + Police DP&apos;s</source>
        <translation>Los ciudadanos piden más bomberos y policía</translation>
    </message>
    <message>
        <source>Police and Fire DP&apos;s doing a good job</source>
        <translation>Policía y bomberos hacen un buen trabajo</translation>
    </message>
    <message>
        <source>Mayor on top of Emergency Services</source>
        <translation>El alcalde controla los servicios de emergencia</translation>
    </message>
    <message>
        <source>Citizens aren&apos;t happy with Mayor</source>
        <translation>Los ciudadanos no están contentos con el alcalde</translation>
    </message>
    <message>
        <source>Citizens are 50/50 with Mayor</source>
        <translation>Los ciudadanos, divididos con el alcalde</translation>
    </message>
    <message>
        <source>Citizens say Mayor is doing alright</source>
        <translation>Los ciudadanos aprueban al alcalde</translation>
    </message>
    <message>
        <source>Mayor is doing a good job</source>
        <translation>El alcalde hace un buen trabajo</translation>
    </message>
    <message>
        <source>Citizens are happy with the Mayor</source>
        <translation>Los ciudadanos están contentos con el alcalde</translation>
    </message>
</context>
<context>
    <name>MapSurface</name>
    <message>
        <source>Map</source>
        <translation>Mapa</translation>
    </message>
    <message>
        <source>Column %1, row %2</source>
        <translation>Columna %1, fila %2</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <comment>a cell&apos;s place, then what stands there</comment>
        <translation>%1: %2</translation>
    </message>
</context>
<context>
    <name>PaletteSlot</name>
    <message>
        <source>%1, %2</source>
        <comment>a tile&apos;s name, then its price</comment>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <comment>the tile&apos;s place among those of its name</comment>
        <translation>%1 de %2</translation>
    </message>
</context>
<context>
    <name>StatusLine</name>
    <message>
        <source>You do not have enough funding!</source>
        <translation>¡No tienes fondos suficientes!</translation>
    </message>
    <message>
        <source>The Citizens demand more Police + Fire DP&apos;s!</source>
        <translation>¡Los ciudadanos exigen más policía y bomberos!</translation>
    </message>
    <message>
        <source>The game could not be saved!</source>
        <translation>¡No se pudo guardar la partida!</translation>
    </message>
    <message>
        <source>The saved game could not be loaded!</source>
        <translation>¡No se pudo cargar la partida guardada!</translation>
    </message>
</context>
<context>
    <name>TileCatalogue</name>
    <message>
        <source>Unused Land</source>
        <translation>Solar</translation>
    </message>
    <message>
        <source>Park</source>
        <translation>Parque</translation>
    </message>
    <message>
        <source>Road</source>
        <translation>Calle</translation>
    </message>
    <message>
        <source>curve, top to right</source>
        <translation>curva, de arriba a la derecha</translation>
    </message>
    <message>
        <source>curve, top to left</source>
        <translation>curva, de arriba a la izquierda</translation>
    </message>
    <message>
        <source>curve, bottom to right</source>
        <translation>curva, de abajo a la derecha</translation>
    </message>
    <message>
        <source>curve, bottom to left</source>
        <translation>curva, de abajo a la izquierda</translation>
    </message>
    <message>
        <source>straight, top to bottom</source>
        <translation>recta, de arriba abajo</translation>
    </message>
    <message>
        <source>straight, left to right</source>
        <translation>recta, de izquierda a derecha</translation>
    </message>
    <message>
        <source>Residential</source>
        <translation>Residencial</translation>
    </message>
    <message>
        <source>Police DP</source>
        <translation>Policía</translation>
    </message>
    <message>
        <source>Fire DP</source>
        <translation>Bomberos</translation>
    </message>
    <message>
        <source>Corporate</source>
        <translation>Oficinas</translation>
    </message>
</context>
</TS>
