<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it_IT">
<context>
    <name>Calendar</name>
    <message>
        <source>January</source>
        <translation>Gennaio</translation>
    </message>
    <message>
        <source>February</source>
        <translation>Febbraio</translation>
    </message>
    <message>
        <source>March</source>
        <translation>Marzo</translation>
    </message>
    <message>
        <source>April</source>
        <translation>Aprile</translation>
    </message>
    <message>
        <source>May</source>
        <translation>Maggio</translation>
    </message>
    <message>
        <source>June</source>
        <translation>Giugno</translation>
    </message>
    <message>
        <source>July</source>
        <translation>Luglio</translation>
    </message>
    <message>
        <source>August</source>
        <translation>Agosto</translation>
    </message>
    <message>
        <source>September</source>
        <translation>Settembre</translation>
    </message>
    <message>
        <source>October</source>
        <translation>Ottobre</translation>
    </message>
    <message>
        <source>November</source>
        <translation>Novembre</translation>
    </message>
    <message>
        <source>December</source>
        <translation>Dicembre</translation>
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
        <translation>Un piccolo gioco di costruzione di città: costruisci parchi, strade, case,
caserme di polizia e dei pompieri e palazzi di uffici, guarda passare i mesi
e incassa le tasse alla fine di ogni anno.</translation>
    </message>
    <message>
        <source>  --help     show this help and exit</source>
        <translation>  --help     mostra questo aiuto ed esce</translation>
    </message>
    <message>
        <source>  --version  show the version and exit</source>
        <translation>  --version  mostra la versione ed esce</translation>
    </message>
    <message>
        <source>The saved game is SaveData/save.dat beside the program where you may write
there, else $XDG_DATA_HOME/tessara/SaveData/save.dat</source>
        <translation>La partita viene salvata in SaveData/save.dat accanto al programma se puoi
scriverci, altrimenti in $XDG_DATA_HOME/tessara/SaveData/save.dat</translation>
    </message>
    <message>
        <source>The saved game is $XDG_DATA_HOME/tessara/SaveData/save.dat</source>
        <translation>La partita viene salvata in $XDG_DATA_HOME/tessara/SaveData/save.dat</translation>
    </message>
    <message>
        <source>(~/.local/share/tessara/SaveData/save.dat when XDG_DATA_HOME is not set).</source>
        <translation>(~/.local/share/tessara/SaveData/save.dat se XDG_DATA_HOME non è impostata).</translation>
    </message>
    <message>
        <source>tessara: no display to open the game&apos;s window on (neither DISPLAY nor WAYLAND_DISPLAY is set): start it in a desktop session, or set DISPLAY or WAYLAND_DISPLAY to the display to use.</source>
        <translation>tessara: nessuno schermo su cui aprire la finestra del gioco (né DISPLAY né WAYLAND_DISPLAY sono impostate): avvialo in una sessione desktop, oppure imposta DISPLAY o WAYLAND_DISPLAY sullo schermo da usare.</translation>
    </message>
</context>
<context>
    <name>Form1</name>
    <message>
        <source>Load Game</source>
        <translation>Carica</translation>
    </message>
    <message>
        <source>Save Game</source>
        <translation>Salva</translation>
    </message>
    <message>
        <source>Exit Game</source>
        <translation>Esci</translation>
    </message>
    <message>
        <source>Population:</source>
        <translation>Abitanti:</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Data</translation>
    </message>
    <message>
        <source>Population</source>
        <translation>Abitanti</translation>
    </message>
    <message>
        <source>Funds</source>
        <translation>Fondi</translation>
    </message>
    <message>
        <source>Tile</source>
        <translation>Casella</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <comment>DL: the month&apos;s name, then the year</comment>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>unknown tile</source>
        <translation>casella sconosciuta</translation>
    </message>
    <message>
        <source>Palette</source>
        <translation>Tavolozza</translation>
    </message>
    <message>
        <source>The game was saved.</source>
        <translation>Partita salvata.</translation>
    </message>
    <message>
        <source>The saved game was loaded.</source>
        <translation>Partita salvata caricata.</translation>
    </message>
</context>
<context>
    <name>Form2</name>
    <message>
        <source>Start Game &gt;&gt;</source>
        <translation>Inizia partita &gt;&gt;</translation>
    </message>
    <message>
        <source>A city street with tall buildings</source>
        <translation>Una strada di città con edifici alti</translation>
    </message>
    <message>
        <source>Starting the game</source>
        <translation>Avvio della partita</translation>
    </message>
</context>
<context>
    <name>Form4</name>
    <message>
        <source>Tessara - End of Year</source>
        <translation>Tessara - Fine anno</translation>
    </message>
    <message>
        <source>Population:</source>
        <translation>Abitanti:</translation>
    </message>
    <message>
        <source>SUB TOTAL - Your income:</source>
        <translation>SUBTOTALE - Le tue entrate:</translation>
    </message>
    <message>
        <source>Tax = $6/per person</source>
        <translation>Tassa = $6 a persona</translation>
    </message>
    <message>
        <source>Police + Fire Station Funding:</source>
        <translation>Fondi polizia + pompieri:</translation>
    </message>
    <message>
        <source>$16/per Station</source>
        <translation>$16 a caserma</translation>
    </message>
    <message>
        <source>LAST YEAR:</source>
        <translation>PRECED.:</translation>
    </message>
    <message>
        <source>TOTAL INCOME:</source>
        <translation>ENTRATE TOTALI:</translation>
    </message>
    <message>
        <source>Continue Game</source>
        <translation>Continua partita</translation>
    </message>
    <message>
        <source>Population</source>
        <translation>Abitanti</translation>
    </message>
    <message>
        <source>Tax income</source>
        <translation>Entrate fiscali</translation>
    </message>
    <message>
        <source>Station funding</source>
        <translation>Fondi per polizia e pompieri</translation>
    </message>
    <message>
        <source>Last year&apos;s net income</source>
        <translation>Entrate nette dell’anno precedente</translation>
    </message>
    <message>
        <source>Net income</source>
        <translation>Entrate nette</translation>
    </message>
</context>
<context>
    <name>Form5</name>
    <message>
        <source>Tessara - The Headlines</source>
        <translation>Tessara - I titoli</translation>
    </message>
    <message>
        <source>Citizen Poll</source>
        <translation>Sondaggio</translation>
    </message>
    <message>
        <source>Is the Mayor doing a good job?</source>
        <translation>Il sindaco sta lavorando bene?</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Sì</translation>
    </message>
    <message>
        <source>No</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Headlines</source>
        <translation>Titoli</translation>
    </message>
    <message>
        <source>Continue Game</source>
        <translation>Continua partita</translation>
    </message>
    <message>
        <source>Yes, %1 percent</source>
        <translation>Sì, %1 per cento</translation>
    </message>
    <message>
        <source>No, %1 percent</source>
        <translation>No, %1 per cento</translation>
    </message>
</context>
<context>
    <name>Headlines</name>
    <message>
        <source>Mayor needs to get act together</source>
        <translation>Il sindaco deve darsi una mossa</translation>
    </message>
    <message>
        <source>City must grow faster</source>
        <translation>La città deve crescere più in fretta</translation>
    </message>
    <message>
        <source>City is growing</source>
        <translation>La città cresce</translation>
    </message>
    <message>
        <source>City growing steadily</source>
        <translation>La città cresce costantemente</translation>
    </message>
    <message>
        <source>City population on a high</source>
        <translation>Popolazione della città ai massimi</translation>
    </message>
    <message>
        <source>Citizens call for more Fire + Police DP&apos;s</source>
        <translation>I cittadini chiedono più pompieri e polizia</translation>
    </message>
    <message>
        <source>Police and Fire DP&apos;s doing a good job</source>
        <translation>Polizia e pompieri fanno un buon lavoro</translation>
    </message>
    <message>
        <source>Mayor on top of Emergency Services</source>
        <translation>Il sindaco ha in pugno i servizi di emergenza</translation>
    </message>
    <message>
        <source>Citizens aren&apos;t happy with Mayor</source>
        <translation>I cittadini sono scontenti del sindaco</translation>
    </message>
    <message>
        <source>Citizens are 50/50 with Mayor</source>
        <translation>Cittadini divisi sul sindaco</translation>
    </message>
    <message>
        <source>Citizens say Mayor is doing alright</source>
        <translation>Per i cittadini il sindaco se la cava</translation>
    </message>
    <message>
        <source>Mayor is doing a good job</source>
        <translation>Il sindaco fa un buon lavoro</translation>
    </message>
    <message>
        <source>Citizens are happy with the Mayor</source>
        <translation>I cittadini sono contenti del sindaco</translation>
    </message>
</context>
<context>
    <name>MapSurface</name>
    <message>
        <source>Map</source>
        <translation>Mappa</translation>
    </message>
    <message>
        <source>Column %1, row %2</source>
        <translation>Colonna %1, riga %2</translation>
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
        <translation>%1 di %2</translation>
    </message>
</context>
<context>
    <name>StatusLine</name>
    <message>
        <source>You do not have enough funding!</source>
        <translation>Non hai fondi sufficienti!</translation>
    </message>
    <message>
        <source>The Citizens demand more Police + Fire DP&apos;s!</source>
        <translation>I cittadini pretendono più polizia e pompieri!</translation>
    </message>
    <message>
        <source>The game could not be saved!</source>
        <translation>Impossibile salvare la partita!</translation>
    </message>
    <message>
        <source>The saved game could not be loaded!</source>
        <translation>Impossibile caricare la partita salvata!</translation>
    </message>
</context>
<context>
    <name>TileCatalogue</name>
    <message>
        <source>Unused Land</source>
        <translation>Terreno</translation>
    </message>
    <message>
        <source>Park</source>
        <translation>Parco</translation>
    </message>
    <message>
        <source>Road</source>
        <translation>Strada</translation>
    </message>
    <message>
        <source>curve, top to right</source>
        <translation>curva, dall’alto a destra</translation>
    </message>
    <message>
        <source>curve, top to left</source>
        <translation>curva, dall’alto a sinistra</translation>
    </message>
    <message>
        <source>curve, bottom to right</source>
        <translation>curva, dal basso a destra</translation>
    </message>
    <message>
        <source>curve, bottom to left</source>
        <translation>curva, dal basso a sinistra</translation>
    </message>
    <message>
        <source>straight, top to bottom</source>
        <translation>rettilineo, dall’alto in basso</translation>
    </message>
    <message>
        <source>straight, left to right</source>
        <translation>rettilineo, da sinistra a destra</translation>
    </message>
    <message>
        <source>Residential</source>
        <translation>Residenziale</translation>
    </message>
    <message>
        <source>Police DP</source>
        <translation>Polizia</translation>
    </message>
    <message>
        <source>Fire DP</source>
        <translation>Pompieri</translation>
    </message>
    <message>
        <source>Corporate</source>
        <translation>Uffici</translation>
    </message>
</context>
</TS>
