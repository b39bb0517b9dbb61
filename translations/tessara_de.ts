<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>Calendar</name>
    <message>
        <source>January</source>
        <translation>Januar</translation>
    </message>
    <message>
        <source>February</source>
        <translation>Februar</translation>
    </message>
    <message>
        <source>March</source>
        <translation>März</translation>
    </message>
    <message>
        <source>April</source>
        <translation>April</translation>
    </message>
    <message>
        <source>May</source>
        <translation>Mai</translation>
    </message>
    <message>
        <source>June</source>
        <translation>Juni</translation>
    </message>
    <message>
        <source>July</source>
        <translation>Juli</translation>
    </message>
    <message>
        <source>August</source>
        <translation>August</translation>
    </message>
    <message>
        <source>September</source>
        <translation>September</translation>
    </message>
    <message>
        <source>October</source>
        <translation>Oktober</translation>
    </message>
    <message>
        <source>November</source>
        <translation>November</translation>
    </message>
    <message>
        <source>December</source>
        <translation>Dezember</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Usage: tessara [--help | --version]</source>
        <translation>Aufruf: tessara [--help | --version]</translation>
    </message>
    <message>
        <source>A small city-building game: build parks, roads, houses, police and fire
stations and corporate towers, watch the months pass and collect the taxes
at every year end.</source>
        <translation>Ein kleines Städtebauspiel: Bauen Sie Parks, Straßen, Wohnhäuser, Polizei und
Feuerwehr und Bürohäuser, sehen Sie die Monate vergehen und nehmen Sie zu
jedem Jahresende die Steuern ein.</translation>
    </message>
    <message>
        <source>  --help     show this help and exit</source>
        <translation>  --help     diese Hilfe zeigen und beenden</translation>
    </message>
    <message>
        <source>  --version  show the version and exit</source>
        <translation>  --version  die Version zeigen und beenden</translation>
    </message>
    <message>
        <source>The saved game is SaveData/save.dat beside the program where you may write
there, else $XDG_DATA_HOME/tessara/SaveData/save.dat</source>
        <translation>Der Spielstand liegt in SaveData/save.dat neben dem Programm, wo Sie dort
schreiben dürfen, sonst in $XDG_DATA_HOME/tessara/SaveData/save.dat</translation>
    </message>
    <message>
        <source>The saved game is $XDG_DATA_HOME/tessara/SaveData/save.dat</source>
        <translation>Der Spielstand liegt in $XDG_DATA_HOME/tessara/SaveData/save.dat</translation>
    </message>
    <message>
        <source>(~/.local/share/tessara/SaveData/save.dat when XDG_DATA_HOME is not set).</source>
        <translation>(~/.local/share/tessara/SaveData/save.dat, wenn XDG_DATA_HOME nicht gesetzt ist).</translation>
    </message>
    <message>
        <source>tessara: no display to open the game&apos;s window on (neither DISPLAY nor WAYLAND_DISPLAY is set): start it in a desktop session, or set DISPLAY or WAYLAND_DISPLAY to the display to use.</source>
        <translation>tessara: keine Anzeige, auf der sich das Spielfenster öffnen ließe (weder DISPLAY noch WAYLAND_DISPLAY ist gesetzt): Starten Sie es in einer Desktop-Sitzung oder setzen Sie DISPLAY oder WAYLAND_DISPLAY auf die gewünschte Anzeige.</translation>
    </message>
</context>
<context>
    <name>Form1</name>
    <message>
        <source>Load Game</source>
        <translation>Laden</translation>
    </message>
    <message>
        <source>Save Game</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Exit Game</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Population:</source>
        <translation>Einwohner:</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Population</source>
        <translation>Einwohner</translation>
    </message>
    <message>
        <source>Funds</source>
        <translation>Kasse</translation>
    </message>
    <message>
        <source>Tile</source>
        <translation>Feld</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <comment>DL: the month&apos;s name, then the year</comment>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>unknown tile</source>
        <translation>unbekanntes Feld</translation>
    </message>
    <message>
        <source>Palette</source>
        <translation>Bauauswahl</translation>
    </message>
    <message>
        <source>The game was saved.</source>
        <translation>Das Spiel wurde gespeichert.</translation>
    </message>
    <message>
        <source>The saved game was loaded.</source>
        <translation>Der Spielstand wurde geladen.</translation>
    </message>
</context>
<context>
    <name>Form2</name>
    <message>
        <source>Start Game &gt;&gt;</source>
        <translation>Spiel starten &gt;&gt;</translation>
    </message>
    <message>
        <source>A city street with tall buildings</source>
        <translation>Eine Stadtstraße mit hohen Gebäuden</translation>
    </message>
    <message>
        <source>Starting the game</source>
        <translation>Das Spiel startet</translation>
    </message>
</context>
<context>
    <name>Form4</name>
    <message>
        <source>Tessara - End of Year</source>
        <translation>Tessara - Jahresabschluss</translation>
    </message>
    <message>
        <source>Population:</source>
        <translation>Einwohner:</translation>
    </message>
    <message>
        <source>SUB TOTAL - Your income:</source>
        <translation>ZWISCHENSUMME - Einnahmen:</translation>
    </message>
    <message>
        <source>Tax = $6/per person</source>
        <translation>Steuer = $6 pro Kopf</translation>
    </message>
    <message>
        <source>Police + Fire Station Funding:</source>
        <translation>Kosten Polizei + Feuerwehr:</translation>
    </message>
    <message>
        <source>$16/per Station</source>
        <translation>$16 pro Wache</translation>
    </message>
    <message>
        <source>LAST YEAR:</source>
        <translation>VORJAHR:</translation>
    </message>
    <message>
        <source>TOTAL INCOME:</source>
        <translation>GESAMTERTRAG:</translation>
    </message>
    <message>
        <source>Continue Game</source>
        <translation>Weiterspielen</translation>
    </message>
    <message>
        <source>Population</source>
        <translation>Einwohner</translation>
    </message>
    <message>
        <source>Tax income</source>
        <translation>Steuereinnahmen</translation>
    </message>
    <message>
        <source>Station funding</source>
        <translation>Kosten für Polizei und Feuerwehr</translation>
    </message>
    <message>
        <source>Last year&apos;s net income</source>
        <translation>Nettoertrag des Vorjahres</translation>
    </message>
    <message>
        <source>Net income</source>
        <translation>Nettoertrag</translation>
    </message>
</context>
<context>
    <name>Form5</name>
    <message>
        <source>Tessara - The Headlines</source>
        <translation>Tessara - Die Schlagzeilen</translation>
    </message>
    <message>
        <source>Citizen Poll</source>
        <translation>Umfrage</translation>
    </message>
    <message>
        <source>Is the Mayor doing a good job?</source>
        <translation>Macht der Bürgermeister gute Arbeit?</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nein</translation>
    </message>
    <message>
        <source>Headlines</source>
        <translation>Schlagzeilen</translation>
    </message>
    <message>
        <source>Continue Game</source>
        <translation>Weiterspielen</translation>
    </message>
    <message>
        <source>Yes, %1 percent</source>
        <translation>Ja, %1 Prozent</translation>
    </message>
    <message>
        <source>No, %1 percent</source>
        <translation>Nein, %1 Prozent</translation>
    </message>
</context>
<context>
    <name>Headlines</name>
    <message>
        <source>Mayor needs to get act together</source>
        <translation>Bürgermeister muss sich zusammenreißen</translation>
    </message>
    <message>
        <source>City must grow faster</source>
        <translation>Stadt muss schneller wachsen</translation>
    </message>
    <message>
        <source>City is growing</source>
        <translation>Stadt wächst</translation>
    </message>
    <message>
        <source>City growing steadily</source>
        <translation>Stadt wächst stetig</translation>
    </message>
    <message>
        <source>City population on a high</source>
        <translation>Einwohnerzahl auf Rekordhoch</translation>
    </message>
    <message>
        <source>Citizens call for more Fire + Police DP&apos;s</source>
        <translation>Bürger fordern mehr Feuerwehr und Polizei</translation>
    </message>
    <message>
        <source>Police and Fire DP&apos;s doing a good job</source>
        <translation>Polizei und Feuerwehr leisten gute Arbeit</translation>
    </message>
    <message>
        <source>Mayor on top of Emergency Services</source>
        <translation>Bürgermeister hat Rettungsdienste im Griff</translation>
    </message>
    <message>
        <source>Citizens aren&apos;t happy with Mayor</source>
        <translation>Bürger unzufrieden mit Bürgermeister</translation>
    </message>
    <message>
        <source>Citizens are 50/50 with Mayor</source>
        <translation>Bürger uneins über Bürgermeister</translation>
    </message>
    <message>
        <source>Citizens say Mayor is doing alright</source>
        <translation>Bürger: Bürgermeister macht sich ganz gut</translation>
    </message>
    <message>
        <source>Mayor is doing a good job</source>
        <translation>Bürgermeister macht gute Arbeit</translation>
    </message>
    <message>
        <source>Citizens are happy with the Mayor</source>
        <translation>Bürger zufrieden mit dem Bürgermeister</translation>
    </message>
</context>
<context>
    <name>MapSurface</name>
    <message>
        <source>Map</source>
        <translation>Karte</translation>
    </message>
    <message>
        <source>Column %1, row %2</source>
        <translation>Spalte %1, Zeile %2</translation>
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
        <translation>%1 von %2</translation>
    </message>
</context>
<context>
    <name>StatusLine</name>
    <message>
        <source>You do not have enough funding!</source>
        <translation>Nicht genug Geld in der Kasse!</translation>
    </message>
    <message>
        <source>The Citizens demand more Police + Fire DP&apos;s!</source>
        <translation>Die Bürger fordern mehr Polizei und Feuerwehr!</translation>
    </message>
    <message>
        <source>The game could not be saved!</source>
        <translation>Das Spiel konnte nicht gespeichert werden!</translation>
    </message>
    <message>
        <source>The saved game could not be loaded!</source>
        <translation>Der Spielstand konnte nicht geladen werden!</translation>
    </message>
</context>
<context>
    <name>TileCatalogue</name>
    <message>
        <source>Unused Land</source>
        <translation>Brachland</translation>
    </message>
    <message>
        <source>Park</source>
        <translation>Park</translation>
    </message>
    <message>
        <source>Road</source>
        <translation>Straße</translation>
    </message>
    <message>
        <source>curve, top to right</source>
        <translation>Kurve, von oben nach rechts</translation>
    </message>
    <message>
        <source>curve, top to left</source>
        <translation>Kurve, von oben nach links</translation>
    </message>
    <message>
        <source>curve, bottom to right</source>
        <translation>Kurve, von unten nach rechts</translation>
    </message>
    <message>
        <source>curve, bottom to left</source>
        <translation>Kurve, von unten nach links</translation>
    </message>
    <message>
        <source>straight, top to bottom</source>
        <translation>Gerade, von oben nach unten</translation>
    </message>
    <message>
        <source>straight, left to right</source>
        <translation>Gerade, von links nach rechts</translation>
    </message>
    <message>
        <source>Residential</source>
        <translation>Wohnhaus</translation>
    </message>
    <message>
        <source>Police DP</source>
        <translation>Polizei</translation>
    </message>
    <message>
        <source>Fire DP</source>
        <translation>Feuerwehr</translation>
    </message>
    <message>
        <source>Corporate</source>
        <translation>Bürohaus</translation>
    </message>
</context>
</TS>
