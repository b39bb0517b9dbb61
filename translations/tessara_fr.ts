<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>Calendar</name>
    <message>
        <source>January</source>
        <translation>Janvier</translation>
    </message>
    <message>
        <source>February</source>
        <translation>Février</translation>
    </message>
    <message>
        <source>March</source>
        <translation>Mars</translation>
    </message>
    <message>
        <source>April</source>
        <translation>Avril</translation>
    </message>
    <message>
        <source>May</source>
        <translation>Mai</translation>
    </message>
    <message>
        <source>June</source>
        <translation>Juin</translation>
    </message>
    <message>
        <source>July</source>
        <translation>Juillet</translation>
    </message>
    <message>
        <source>August</source>
        <translation>Août</translation>
    </message>
    <message>
        <source>September</source>
        <translation>Septembre</translation>
    </message>
    <message>
        <source>October</source>
        <translation>Octobre</translation>
    </message>
    <message>
        <source>November</source>
        <translation>Novembre</translation>
    </message>
    <message>
        <source>December</source>
        <translation>Décembre</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Usage: tessara [--help | --version]</source>
        <translation>Utilisation : tessara [--help | --version]</translation>
    </message>
    <message>
        <source>A small city-building game: build parks, roads, houses, police and fire
stations and corporate towers, watch the months pass and collect the taxes
at every year end.</source>
        <translation>Un petit jeu de construction de ville : bâtissez parcs, routes, habitations,
postes de police, casernes de pompiers et tours de bureaux, regardez passer
les mois et encaissez les impôts à chaque fin d’année.</translation>
    </message>
    <message>
        <source>  --help     show this help and exit</source>
        <translation>  --help     affiche cette aide et quitte</translation>
    </message>
    <message>
        <source>  --version  show the version and exit</source>
        <translation>  --version  affiche la version et quitte</translation>
    </message>
    <message>
        <source>The saved game is SaveData/save.dat beside the program where you may write
there, else $XDG_DATA_HOME/tessara/SaveData/save.dat</source>
        <translation>La partie est sauvegardée dans SaveData/save.dat à côté du programme si vous
pouvez y écrire, sinon dans $XDG_DATA_HOME/tessara/SaveData/save.dat</translation>
    </message>
    <message>
        <source>The saved game is $XDG_DATA_HOME/tessara/SaveData/save.dat</source>
        <translation>La partie est sauvegardée dans $XDG_DATA_HOME/tessara/SaveData/save.dat</translation>
    </message>
    <message>
        <source>(~/.local/share/tessara/SaveData/save.dat when XDG_DATA_HOME is not set).</source>
        <translation>(~/.local/share/tessara/SaveData/save.dat si XDG_DATA_HOME n’est pas définie).</translation>
    </message>
    <message>
        <source>tessara: no display to open the game&apos;s window on (neither DISPLAY nor WAYLAND_DISPLAY is set): start it in a desktop session, or set DISPLAY or WAYLAND_DISPLAY to the display to use.</source>
        <translation>tessara : aucun affichage où ouvrir la fenêtre du jeu (ni DISPLAY ni WAYLAND_DISPLAY n’est défini) : lancez-le dans une session de bureau, ou définissez DISPLAY ou WAYLAND_DISPLAY sur l’affichage à utiliser.</translation>
    </message>
</context>
<context>
    <name>Form1</name>
    <message>
        <source>Load Game</source>
        <translation>Charger</translation>
    </message>
    <message>
        <source>Save Game</source>
        <translation>Sauvegarder</translation>
    </message>
    <message>
        <source>Exit Game</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>Population:</source>
        <translation>Habitants :</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Population</source>
        <translation>Habitants</translation>
    </message>
    <message>
        <source>Funds</source>
        <translation>Fonds</translation>
    </message>
    <message>
        <source>Tile</source>
        <translation>Case</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <comment>DL: the month&apos;s name, then the year</comment>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>unknown tile</source>
        <translation>case inconnue</translation>
    </message>
    <message>
        <source>Palette</source>
        <translation>Palette</translation>
    </message>
    <message>
        <source>The game was saved.</source>
        <translation>La partie a été sauvegardée.</translation>
    </message>
    <message>
        <source>The saved game was loaded.</source>
        <translation>La partie sauvegardée a été chargée.</translation>
    </message>
</context>
<context>
    <name>Form2</name>
    <message>
        <source>Start Game &gt;&gt;</source>
        <translation>Commencer &gt;&gt;</translation>
    </message>
    <message>
        <source>A city street with tall buildings</source>
        <translation>Une rue de ville bordée de grands immeubles</translation>
    </message>
    <message>
        <source>Starting the game</source>
        <translation>Lancement de la partie</translation>
    </message>
</context>
<context>
    <name>Form4</name>
    <message>
        <source>Tessara - End of Year</source>
        <translation>Tessara - Bilan de l’année</translation>
    </message>
    <message>
        <source>Population:</source>
        <translation>Habitants :</translation>
    </message>
    <message>
        <source>SUB TOTAL - Your income:</source>
        <translation>SOUS-TOTAL - Vos recettes :</translation>
    </message>
    <message>
        <source>Tax = $6/per person</source>
        <translation>Impôt = $6/habitant</translation>
    </message>
    <message>
        <source>Police + Fire Station Funding:</source>
        <translation>Budget police + pompiers :</translation>
    </message>
    <message>
        <source>$16/per Station</source>
        <translation>$16 par poste</translation>
    </message>
    <message>
        <source>LAST YEAR:</source>
        <translation>AN PASSÉ :</translation>
    </message>
    <message>
        <source>TOTAL INCOME:</source>
        <translation>REVENU TOTAL :</translation>
    </message>
    <message>
        <source>Continue Game</source>
        <translation>Continuer la partie</translation>
    </message>
    <message>
        <source>Population</source>
        <translation>Habitants</translation>
    </message>
    <message>
        <source>Tax income</source>
        <translation>Recettes fiscales</translation>
    </message>
    <message>
        <source>Station funding</source>
        <translation>Budget de la police et des pompiers</translation>
    </message>
    <message>
        <source>Last year&apos;s net income</source>
        <translation>Revenu net de l’an passé</translation>
    </message>
    <message>
        <source>Net income</source>
        <translation>Revenu net</translation>
    </message>
</context>
<context>
    <name>Form5</name>
    <message>
        <source>Tessara - The Headlines</source>
        <translation>Tessara - Les gros titres</translation>
    </message>
    <message>
        <source>Citizen Poll</source>
        <translation>Sondage</translation>
    </message>
    <message>
        <source>Is the Mayor doing a good job?</source>
        <translation>Le maire fait-il du bon travail ?</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Oui</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Non</translation>
    </message>
    <message>
        <source>Headlines</source>
        <translation>Gros titres</translation>
    </message>
    <message>
        <source>Continue Game</source>
        <translation>Continuer la partie</translation>
    </message>
    <message>
        <source>Yes, %1 percent</source>
        <translation>Oui, %1 pour cent</translation>
    </message>
    <message>
        <source>No, %1 percent</source>
        <translation>Non, %1 pour cent</translation>
    </message>
</context>
<context>
    <name>Headlines</name>
    <message>
        <source>Mayor needs to get act together</source>
        <translation>Le maire doit se ressaisir</translation>
    </message>
    <message>
        <source>City must grow faster</source>
        <translation>La ville doit grandir plus vite</translation>
    </message>
    <message>
        <source>City is growing</source>
        <translation>La ville grandit</translation>
    </message>
    <message>
        <source>City growing steadily</source>
        <translation>La ville grandit régulièrement</translation>
    </message>
    <message>
        <source>City population on a high</source>
        <translation>Population record pour la ville</translation>
    </message>
    <message>
        <source>Citizens call for more Fire + Police DP&apos;s</source>
        <translation>Les citoyens veulent plus de pompiers et de police</translation>
    </message>
    <message>
        <source>Police and Fire DP&apos;s doing a good job</source>
        <translation>Police et pompiers font du bon travail</translation>
    </message>
    <message>
        <source>Mayor on top of Emergency Services</source>
        <translation>Le maire maîtrise les services d’urgence</translation>
    </message>
    <message>
        <source>Citizens aren&apos;t happy with Mayor</source>
        <translation>Les citoyens sont mécontents du maire</translation>
    </message>
    <message>
        <source>Citizens are 50/50 with Mayor</source>
        <translation>Les citoyens sont partagés sur le maire</translation>
    </message>
    <message>
        <source>Citizens say Mayor is doing alright</source>
        <translation>Pour les citoyens, le maire s’en sort bien</translation>
    </message>
    <message>
        <source>Mayor is doing a good job</source>
        <translation>Le maire fait du bon travail</translation>
    </message>
    <message>
        <source>Citizens are happy with the Mayor</source>
        <translation>Les citoyens sont ravis du maire</translation>
    </message>
</context>
<context>
    <name>MapSurface</name>
    <message>
        <source>Map</source>
        <translation>Carte</translation>
    </message>
    <message>
        <source>Column %1, row %2</source>
        <translation>Colonne %1, ligne %2</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <comment>a cell&apos;s place, then what stands there</comment>
        <translation>%1 : %2</translation>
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
        <translation>%1 sur %2</translation>
    </message>
</context>
<context>
    <name>StatusLine</name>
    <message>
        <source>You do not have enough funding!</source>
        <translation>Vous n’avez pas assez de fonds !</translation>
    </message>
    <message>
        <source>The Citizens demand more Police + Fire DP&apos;s!</source>
        <translation>Les citoyens exigent plus de police et de pompiers !</translation>
    </message>
    <message>
        <source>The game could not be saved!</source>
        <translation>La partie n’a pas pu être sauvegardée !</translation>
    </message>
    <message>
        <source>The saved game could not be loaded!</source>
        <translation>La partie sauvegardée n’a pas pu être chargée !</translation>
    </message>
</context>
<context>
    <name>TileCatalogue</name>
    <message>
        <source>Unused Land</source>
        <translation>Friche</translation>
    </message>
    <message>
        <source>Park</source>
        <translation>Parc</translation>
    </message>
    <message>
        <source>Road</source>
        <translation>Route</translation>
    </message>
    <message>
        <source>curve, top to right</source>
        <translation>virage, du haut vers la droite</translation>
    </message>
    <message>
        <source>curve, top to left</source>
        <translation>virage, du haut vers la gauche</translation>
    </message>
    <message>
        <source>curve, bottom to right</source>
        <translation>virage, du bas vers la droite</translation>
    </message>
    <message>
        <source>curve, bottom to left</source>
        <translation>virage, du bas vers la gauche</translation>
    </message>
    <message>
        <source>straight, top to bottom</source>
        <translation>ligne droite, de haut en bas</translation>
    </message>
    <message>
        <source>straight, left to right</source>
        <translation>ligne droite, de gauche à droite</translation>
    </message>
    <message>
        <source>Residential</source>
        <translation>Résidentiel</translation>
    </message>
    <message>
        <source>Police DP</source>
        <translation>Police</translation>
    </message>
    <message>
        <source>Fire DP</source>
        <translation>Pompiers</translation>
    </message>
    <message>
        <source>Corporate</source>
        <translation>Bureaux</translation>
    </message>
</context>
</TS>
