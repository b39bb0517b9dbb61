<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_BR">
<context>
    <name>Calendar</name>
    <message>
        <source>January</source>
        <translation>Janeiro</translation>
    </message>
    <message>
        <source>February</source>
        <translation>Fevereiro</translation>
    </message>
    <message>
        <source>March</source>
        <translation>Março</translation>
    </message>
    <message>
        <source>April</source>
        <translation>Abril</translation>
    </message>
    <message>
        <source>May</source>
        <translation>Maio</translation>
    </message>
    <message>
        <source>June</source>
        <translation>Junho</translation>
    </message>
    <message>
        <source>July</source>
        <translation>Julho</translation>
    </message>
    <message>
        <source>August</source>
        <translation>Agosto</translation>
    </message>
    <message>
        <source>September</source>
        <translation>Setembro</translation>
    </message>
    <message>
        <source>October</source>
        <translation>Outubro</translation>
    </message>
    <message>
        <source>November</source>
        <translation>Novembro</translation>
    </message>
    <message>
        <source>December</source>
        <translation>Dezembro</translation>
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
        <translation>Um pequeno jogo de construção de cidades: construa parques, ruas, casas,
delegacias, quartéis de bombeiros e prédios de escritórios, veja os meses
passarem e arrecade os impostos no fim de cada ano.</translation>
    </message>
    <message>
        <source>  --help     show this help and exit</source>
        <translation>  --help     mostra esta ajuda e sai</translation>
    </message>
    <message>
        <source>  --version  show the version and exit</source>
        <translation>  --version  mostra a versão e sai</translation>
    </message>
    <message>
        <source>The saved game is SaveData/save.dat beside the program where you may write
there, else $XDG_DATA_HOME/tessara/SaveData/save.dat</source>
        <translation>O jogo é salvo em SaveData/save.dat ao lado do programa se você puder gravar
lá; senão, em $XDG_DATA_HOME/tessara/SaveData/save.dat</translation>
    </message>
    <message>
        <source>The saved game is $XDG_DATA_HOME/tessara/SaveData/save.dat</source>
        <translation>O jogo é salvo em $XDG_DATA_HOME/tessara/SaveData/save.dat</translation>
    </message>
    <message>
        <source>(~/.local/share/tessara/SaveData/save.dat when XDG_DATA_HOME is not set).</source>
        <translation>(~/.local/share/tessara/SaveData/save.dat quando XDG_DATA_HOME não está definida).</translation>
    </message>
    <message>
        <source>tessara: no display to open the game&apos;s window on (neither DISPLAY nor WAYLAND_DISPLAY is set): start it in a desktop session, or set DISPLAY or WAYLAND_DISPLAY to the display to use.</source>
        <translation>tessara: não há tela onde abrir a janela do jogo (nem DISPLAY nem WAYLAND_DISPLAY está definida): inicie-o em uma sessão de desktop ou defina DISPLAY ou WAYLAND_DISPLAY com a tela a usar.</translation>
    </message>
</context>
<context>
    <name>Form1</name>
    <message>
        <source>Load Game</source>
        <translation>Carregar</translation>
    </message>
    <message>
        <source>Save Game</source>
        <translation>Salvar</translation>
    </message>
    <message>
        <source>Exit Game</source>
        <translation>Sair</translation>
    </message>
    <message>
        <source>Population:</source>
        <translation>População:</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Data</translation>
    </message>
    <message>
        <source>Population</source>
        <translation>População</translation>
    </message>
    <message>
        <source>Funds</source>
        <translation>Verba</translation>
    </message>
    <message>
        <source>Tile</source>
        <translation>Lote</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <comment>DL: the month&apos;s name, then the year</comment>
        <translation>%1 de %2</translation>
    </message>
    <message>
        <source>unknown tile</source>
        <translation>lote desconhecido</translation>
    </message>
    <message>
        <source>Palette</source>
        <translation>Paleta</translation>
    </message>
    <message>
        <source>The game was saved.</source>
        <translation>O jogo foi salvo.</translation>
    </message>
    <message>
        <source>The saved game was loaded.</source>
        <translation>O jogo salvo foi carregado.</translation>
    </message>
</context>
<context>
    <name>Form2</name>
    <message>
        <source>Start Game &gt;&gt;</source>
        <translation>Iniciar jogo &gt;&gt;</translation>
    </message>
    <message>
        <source>A city street with tall buildings</source>
        <translation>Uma rua da cidade com prédios altos</translation>
    </message>
    <message>
        <source>Starting the game</source>
        <translation>Iniciando o jogo</translation>
    </message>
</context>
<context>
    <name>Form4</name>
    <message>
        <source>Tessara - End of Year</source>
        <translation>Tessara - Fim de ano</translation>
    </message>
    <message>
        <source>Population:</source>
        <translation>População:</translation>
    </message>
    <message>
        <source>SUB TOTAL - Your income:</source>
        <translation>SUBTOTAL - Sua receita:</translation>
    </message>
    <message>
        <source>Tax = $6/per person</source>
        <translation>Imposto = $6/pessoa</translation>
    </message>
    <message>
        <source>Police + Fire Station Funding:</source>
        <translation>Verba polícia + bombeiros:</translation>
    </message>
    <message>
        <source>$16/per Station</source>
        <translation>$16 por posto</translation>
    </message>
    <message>
        <source>LAST YEAR:</source>
        <translation>ANTERIOR:</translation>
    </message>
    <message>
        <source>TOTAL INCOME:</source>
        <translation>RECEITA TOTAL:</translation>
    </message>
    <message>
        <source>Continue Game</source>
        <translation>Continuar jogo</translation>
    </message>
    <message>
        <source>Population</source>
        <translation>População</translation>
    </message>
    <message>
        <source>Tax income</source>
        <translation>Receita de impostos</translation>
    </message>
    <message>
        <source>Station funding</source>
        <translation>Verba de polícia e bombeiros</translation>
    </message>
    <message>
        <source>Last year&apos;s net income</source>
        <translation>Receita líquida do ano anterior</translation>
    </message>
    <message>
        <source>Net income</source>
        <translation>Receita líquida</translation>
    </message>
</context>
<context>
    <name>Form5</name>
    <message>
        <source>Tessara - The Headlines</source>
        <translation>Tessara - As manchetes</translation>
    </message>
    <message>
        <source>Citizen Poll</source>
        <translation>Pesquisa</translation>
    </message>
    <message>
        <source>Is the Mayor doing a good job?</source>
        <translation>O prefeito está fazendo um bom trabalho?</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Sim</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Não</translation>
    </message>
    <message>
        <source>Headlines</source>
        <translation>Manchetes</translation>
    </message>
    <message>
        <source>Continue Game</source>
        <translation>Continuar jogo</translation>
    </message>
    <message>
        <source>Yes, %1 percent</source>
        <translation>Sim, %1 por cento</translation>
    </message>
    <message>
        <source>No, %1 percent</source>
        <translation>Não, %1 por cento</translation>
    </message>
</context>
<context>
    <name>Headlines</name>
    <message>
        <source>Mayor needs to get act together</source>
        <translation>Prefeito precisa tomar jeito</translation>
    </message>
    <message>
        <source>City must grow faster</source>
        <translation>Cidade precisa crescer mais rápido</translation>
    </message>
    <message>
        <source>City is growing</source>
        <translation>Cidade está crescendo</translation>
    </message>
    <message>
        <source>City growing steadily</source>
        <translation>Cidade cresce sem parar</translation>
    </message>
    <message>
        <source>City population on a high</source>
        <translation>População da cidade em alta</translation>
    </message>
    <message>
        <source>Citizens call for more Fire + Police DP&apos;s</source>
        <translation>Cidadãos pedem mais bombeiros e polícia</translation>
    </message>
    <message>
        <source>Police and Fire DP&apos;s doing a good job</source>
        <translation>Polícia e bombeiros fazem bom trabalho</translation>
    </message>
    <message>
        <source>Mayor on top of Emergency Services</source>
        <translation>Prefeito controla os serviços de emergência</translation>
    </message>
    <message>
        <source>Citizens aren&apos;t happy with Mayor</source>
        <translation>Cidadãos insatisfeitos com o prefeito</translation>
    </message>
    <message>
        <source>Citizens are 50/50 with Mayor</source>
        <translation>Cidadãos divididos sobre o prefeito</translation>
    </message>
    <message>
        <source>Citizens say Mayor is doing alright</source>
        <translation>Cidadãos dizem que o prefeito vai bem</translation>
    </message>
    <message>
        <source>Mayor is doing a good job</source>
        <translation>Prefeito faz um bom trabalho</translation>
    </message>
    <message>
        <source>Citizens are happy with the Mayor</source>
        <translation>Cidadãos estão felizes com o prefeito</translation>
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
        <translation>Coluna %1, linha %2</translation>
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
        <translation>Você não tem verba suficiente!</translation>
    </message>
    <message>
        <source>The Citizens demand more Police + Fire DP&apos;s!</source>
        <translation>Os cidadãos exigem mais polícia e bombeiros!</translation>
    </message>
    <message>
        <source>The game could not be saved!</source>
        <translation>Não foi possível salvar o jogo!</translation>
    </message>
    <message>
        <source>The saved game could not be loaded!</source>
        <translation>Não foi possível carregar o jogo salvo!</translation>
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
        <translation>Parque</translation>
    </message>
    <message>
        <source>Road</source>
        <translation>Rua</translation>
    </message>
    <message>
        <source>curve, top to right</source>
        <translation>curva, de cima para a direita</translation>
    </message>
    <message>
        <source>curve, top to left</source>
        <translation>curva, de cima para a esquerda</translation>
    </message>
    <message>
        <source>curve, bottom to right</source>
        <translation>curva, de baixo para a direita</translation>
    </message>
    <message>
        <source>curve, bottom to left</source>
        <translation>curva, de baixo para a esquerda</translation>
    </message>
    <message>
        <source>straight, top to bottom</source>
        <translation>reta, de cima para baixo</translation>
    </message>
    <message>
        <source>straight, left to right</source>
        <translation>reta, da esquerda para a direita</translation>
    </message>
    <message>
        <source>Residential</source>
        <translation>Residencial</translation>
    </message>
    <message>
        <source>Police DP</source>
        <translation>Polícia</translation>
    </message>
    <message>
        <source>Fire DP</source>
        <translation>Bombeiros</translation>
    </message>
    <message>
        <source>Corporate</source>
        <translation>Escritórios</translation>
    </message>
</context>
</TS>
