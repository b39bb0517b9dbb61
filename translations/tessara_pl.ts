<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pl_PL">
<context>
    <name>Calendar</name>
    <message>
        <source>January</source>
        <translation>Styczeń</translation>
    </message>
    <message>
        <source>February</source>
        <translation>Luty</translation>
    </message>
    <message>
        <source>March</source>
        <translation>Marzec</translation>
    </message>
    <message>
        <source>April</source>
        <translation>Kwiecień</translation>
    </message>
    <message>
        <source>May</source>
        <translation>Maj</translation>
    </message>
    <message>
        <source>June</source>
        <translation>Czerwiec</translation>
    </message>
    <message>
        <source>July</source>
        <translation>Lipiec</translation>
    </message>
    <message>
        <source>August</source>
        <translation>Sierpień</translation>
    </message>
    <message>
        <source>September</source>
        <translation>Wrzesień</translation>
    </message>
    <message>
        <source>October</source>
        <translation>Październik</translation>
    </message>
    <message>
        <source>November</source>
        <translation>Listopad</translation>
    </message>
    <message>
        <source>December</source>
        <translation>Grudzień</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Usage: tessara [--help | --version]</source>
        <translation>Użycie: tessara [--help | --version]</translation>
    </message>
    <message>
        <source>A small city-building game: build parks, roads, houses, police and fire
stations and corporate towers, watch the months pass and collect the taxes
at every year end.</source>
        <translation>Mała gra w budowanie miasta: stawiaj parki, drogi, domy, posterunki policji,
remizy straży pożarnej i biurowce, patrz, jak mijają miesiące, i zbieraj
podatki na koniec każdego roku.</translation>
    </message>
    <message>
        <source>  --help     show this help and exit</source>
        <translation>  --help     pokazuje tę pomoc i kończy działanie</translation>
    </message>
    <message>
        <source>  --version  show the version and exit</source>
        <translation>  --version  pokazuje wersję i kończy działanie</translation>
    </message>
    <message>
        <source>The saved game is SaveData/save.dat beside the program where you may write
there, else $XDG_DATA_HOME/tessara/SaveData/save.dat</source>
        <translation>Zapis gry trafia do SaveData/save.dat obok programu, jeśli możesz tam pisać,
a w przeciwnym razie do $XDG_DATA_HOME/tessara/SaveData/save.dat</translation>
    </message>
    <message>
        <source>The saved game is $XDG_DATA_HOME/tessara/SaveData/save.dat</source>
        <translation>Zapis gry trafia do $XDG_DATA_HOME/tessara/SaveData/save.dat</translation>
    </message>
    <message>
        <source>(~/.local/share/tessara/SaveData/save.dat when XDG_DATA_HOME is not set).</source>
        <translation>(~/.local/share/tessara/SaveData/save.dat, gdy XDG_DATA_HOME nie jest ustawiona).</translation>
    </message>
    <message>
        <source>tessara: no display to open the game&apos;s window on (neither DISPLAY nor WAYLAND_DISPLAY is set): start it in a desktop session, or set DISPLAY or WAYLAND_DISPLAY to the display to use.</source>
        <translation>tessara: brak ekranu, na którym można otworzyć okno gry (nie ustawiono ani DISPLAY, ani WAYLAND_DISPLAY): uruchom grę w sesji pulpitu albo ustaw DISPLAY lub WAYLAND_DISPLAY na ekran, którego chcesz użyć.</translation>
    </message>
</context>
<context>
    <name>Form1</name>
    <message>
        <source>Load Game</source>
        <translation>Wczytaj</translation>
    </message>
    <message>
        <source>Save Game</source>
        <translation>Zapisz</translation>
    </message>
    <message>
        <source>Exit Game</source>
        <translation>Zakończ</translation>
    </message>
    <message>
        <source>Population:</source>
        <translation>Ludność:</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Data</translation>
    </message>
    <message>
        <source>Population</source>
        <translation>Ludność</translation>
    </message>
    <message>
        <source>Funds</source>
        <translation>Fundusze</translation>
    </message>
    <message>
        <source>Tile</source>
        <translation>Pole</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <comment>DL: the month&apos;s name, then the year</comment>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>unknown tile</source>
        <translation>nieznane pole</translation>
    </message>
    <message>
        <source>Palette</source>
        <translation>Paleta</translation>
    </message>
    <message>
        <source>The game was saved.</source>
        <translation>Gra została zapisana.</translation>
    </message>
    <message>
        <source>The saved game was loaded.</source>
        <translation>Wczytano zapisaną grę.</translation>
    </message>
</context>
<context>
    <name>Form2</name>
    <message>
        <source>Start Game &gt;&gt;</source>
        <translation>Rozpocznij grę &gt;&gt;</translation>
    </message>
    <message>
        <source>A city street with tall buildings</source>
        <translation>Ulica miasta z wysokimi budynkami</translation>
    </message>
    <message>
        <source>Starting the game</source>
        <translation>Uruchamianie gry</translation>
    </message>
</context>
<context>
    <name>Form4</name>
    <message>
        <source>Tessara - End of Year</source>
        <translation>Tessara - Koniec roku</translation>
    </message>
    <message>
        <source>Population:</source>
        <translation>Ludność:</translation>
    </message>
    <message>
        <source>SUB TOTAL - Your income:</source>
        <translation>SUMA CZĘŚCIOWA - Twój dochód:</translation>
    </message>
    <message>
        <source>Tax = $6/per person</source>
        <translation>Podatek = $6/osobę</translation>
    </message>
    <message>
        <source>Police + Fire Station Funding:</source>
        <translation>Finansowanie policji i straży:</translation>
    </message>
    <message>
        <source>$16/per Station</source>
        <translation>$16 za jednostkę</translation>
    </message>
    <message>
        <source>LAST YEAR:</source>
        <translation>ROK TEMU:</translation>
    </message>
    <message>
        <source>TOTAL INCOME:</source>
        <translation>DOCHÓD ŁĄCZNY:</translation>
    </message>
    <message>
        <source>Continue Game</source>
        <translation>Kontynuuj grę</translation>
    </message>
    <message>
        <source>Population</source>
        <translation>Ludność</translation>
    </message>
    <message>
        <source>Tax income</source>
        <translation>Wpływy z podatków</translation>
    </message>
    <message>
        <source>Station funding</source>
        <translation>Finansowanie policji i straży</translation>
    </message>
    <message>
        <source>Last year&apos;s net income</source>
        <translation>Dochód netto sprzed roku</translation>
    </message>
    <message>
        <source>Net income</source>
        <translation>Dochód netto</translation>
    </message>
</context>
<context>
    <name>Form5</name>
    <message>
        <source>Tessara - The Headlines</source>
        <translation>Tessara - Nagłówki</translation>
    </message>
    <message>
        <source>Citizen Poll</source>
        <translation>Sondaż</translation>
    </message>
    <message>
        <source>Is the Mayor doing a good job?</source>
        <translation>Czy burmistrz dobrze się spisuje?</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Tak</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nie</translation>
    </message>
    <message>
        <source>Headlines</source>
        <translation>Nagłówki</translation>
    </message>
    <message>
        <source>Continue Game</source>
        <translation>Kontynuuj grę</translation>
    </message>
    <message>
        <source>Yes, %1 percent</source>
        <translation>Tak, %1 procent</translation>
    </message>
    <message>
        <source>No, %1 percent</source>
        <translation>Nie, %1 procent</translation>
    </message>
</context>
<context>
    <name>Headlines</name>
    <message>
        <source>Mayor needs to get act together</source>
        <translation>Burmistrz musi wziąć się w garść</translation>
    </message>
    <message>
        <source>City must grow faster</source>
        <translation>Miasto musi rosnąć szybciej</translation>
    </message>
    <message>
        <source>City is growing</source>
        <translation>Miasto rośnie</translation>
    </message>
    <message>
        <source>City growing steadily</source>
        <translation>Miasto stale rośnie</translation>
    </message>
    <message>
        <source>City population on a high</source>
        <translation>Rekordowa liczba mieszkańców</translation>
    </message>
    <message>
        <source>Citizens call for more Fire + Police DP&apos;s</source>
        <translation>Mieszkańcy chcą więcej straży i policji</translation>
    </message>
    <message>
        <source>Police and Fire DP&apos;s doing a good job</source>
        <translation>Policja i straż dobrze się spisują</translation>
    </message>
    <message>
        <source>Mayor on top of Emergency Services</source>
        <translation>Burmistrz panuje nad służbami ratunkowymi</translation>
    </message>
    <message>
        <source>Citizens aren&apos;t happy with Mayor</source>
        <translation>Mieszkańcy niezadowoleni z burmistrza</translation>
    </message>
    <message>
        <source>Citizens are 50/50 with Mayor</source>
        <translation>Mieszkańcy podzieleni co do burmistrza</translation>
    </message>
    <message>
        <source>Citizens say Mayor is doing alright</source>
        <translation>Mieszkańcy: burmistrz radzi sobie nieźle</translation>
    </message>
    <message>
        <source>Mayor is doing a good job</source>
        <translation>Burmistrz dobrze się spisuje</translation>
    </message>
    <message>
        <source>Citizens are happy with the Mayor</source>
        <translation>Mieszkańcy zadowoleni z burmistrza</translation>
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
        <translation>Kolumna %1, wiersz %2</translation>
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
        <translation>%1 z %2</translation>
    </message>
</context>
<context>
    <name>StatusLine</name>
    <message>
        <source>You do not have enough funding!</source>
        <translation>Masz za mało funduszy!</translation>
    </message>
    <message>
        <source>The Citizens demand more Police + Fire DP&apos;s!</source>
        <translation>Mieszkańcy żądają więcej policji i straży!</translation>
    </message>
    <message>
        <source>The game could not be saved!</source>
        <translation>Nie udało się zapisać gry!</translation>
    </message>
    <message>
        <source>The saved game could not be loaded!</source>
        <translation>Nie udało się wczytać zapisanej gry!</translation>
    </message>
</context>
<context>
    <name>TileCatalogue</name>
    <message>
        <source>Unused Land</source>
        <translation>Nieużytek</translation>
    </message>
    <message>
        <source>Park</source>
        <translation>Park</translation>
    </message>
    <message>
        <source>Road</source>
        <translation>Droga</translation>
    </message>
    <message>
        <source>curve, top to right</source>
        <translation>zakręt, z góry w prawo</translation>
    </message>
    <message>
        <source>curve, top to left</source>
        <translation>zakręt, z góry w lewo</translation>
    </message>
    <message>
        <source>curve, bottom to right</source>
        <translation>zakręt, z dołu w prawo</translation>
    </message>
    <message>
        <source>curve, bottom to left</source>
        <translation>zakręt, z dołu w lewo</translation>
    </message>
    <message>
        <source>straight, top to bottom</source>
        <translation>prosta, z góry na dół</translation>
    </message>
    <message>
        <source>straight, left to right</source>
        <translation>prosta, od lewej do prawej</translation>
    </message>
    <message>
        <source>Residential</source>
        <translation>Osiedle</translation>
    </message>
    <message>
        <source>Police DP</source>
        <translation>Policja</translation>
    </message>
    <message>
        <source>Fire DP</source>
        <translation>Straż</translation>
    </message>
    <message>
        <source>Corporate</source>
        <translation>Biurowiec</translation>
    </message>
</context>
</TS>
