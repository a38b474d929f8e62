<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="nl_NL" sourcelanguage="en">
<context>
    <name>klossa</name>
    <message>
        <source>Backgammon</source>
        <translation>Backgammon</translation>
    </message>
    <message>
        <source>Lindhaven Klossa</source>
        <translation>Lindhaven Klossa</translation>
    </message>
    <message>
        <source>Dutch Klossa</source>
        <translation>Hollands Klossa</translation>
    </message>
    <message>
        <source>Acey Deucey</source>
        <translation>Acey Deucey</translation>
    </message>
    <message>
        <source>Russian Backgammon</source>
        <translation>Russisch backgammon</translation>
    </message>
    <message>
        <source>Couriersbak</source>
        <translation>Couriersbak</translation>
    </message>
    <message>
        <source>Gioul</source>
        <translation>Gioul</translation>
    </message>
    <message>
        <source>Plakato</source>
        <translation>Plakato</translation>
    </message>
    <message>
        <source>Nackgammon</source>
        <translation>Nackgammon</translation>
    </message>
    <message>
        <source>The board setup at the start of the game:</source>
        <translation>Opstelling bij het begin van het spel:</translation>
    </message>
    <message>
        <source>Empty</source>
        <translation>Leeg</translation>
    </message>
    <message>
        <source>First row</source>
        <translation>Eerste rij</translation>
    </message>
    <message>
        <source>The number of stones per player:</source>
        <translation>Aantal stenen per speler:</translation>
    </message>
    <message>
        <source>The maximum number of stones on a row:</source>
        <translation>Maximaal aantal stenen op een rij:</translation>
    </message>
    <message>
        <source>Unlimited</source>
        <translation>Onbeperkt</translation>
    </message>
    <message>
        <source>Dice combination 1 and 2 (Klossa):</source>
        <translation>Worpcombinatie 1 en 2 (Klossa):</translation>
    </message>
    <message>
        <source>Do not use</source>
        <translation>Niet gebruiken</translation>
    </message>
    <message>
        <source>Double 1, double 2, double 5 and  double 6</source>
        <translation>Dubbel 1, dubbel 2, dubbel 5 en dubbel 6</translation>
    </message>
    <message>
        <source>2, 1 and one chosen double</source>
        <translation>2, 1 en een gekozen dubbel</translation>
    </message>
    <message>
        <source>Wich dice to play first:</source>
        <translation>Welke dobbelstenen eerst spelen:</translation>
    </message>
    <message>
        <source>Any</source>
        <translation>Willekeurig</translation>
    </message>
    <message>
        <source>Lowest and upper sides first</source>
        <translation>Eerst laagste en bovenkanten</translation>
    </message>
    <message>
        <source>Upper sides first</source>
        <translation>Eerst de bovenkanten</translation>
    </message>
    <message>
        <source>What to play when both dices are the same number:</source>
        <translation>Wat te spelen als beide dobbelstenen gelijk zijn:</translation>
    </message>
    <message>
        <source>Two times upper sides</source>
        <translation>Twee keer de bovenkanten</translation>
    </message>
    <message>
        <source>Upper sides and opposite sides</source>
        <translation>Bovenkanten en onderkanten</translation>
    </message>
    <message>
        <source>Two times upper sides and two times all higher sides</source>
        <translation>Twee keer de bovenkanten en twee keer alle hogere</translation>
    </message>
    <message>
        <source>When to play an extra turn:</source>
        <translation>Wanneer een extra beurt volgt:</translation>
    </message>
    <message>
        <source>Never</source>
        <translation>Nooit</translation>
    </message>
    <message>
        <source>When the dices are equal or Klossa</source>
        <translation>Bij dubbel of Klossa</translation>
    </message>
    <message>
        <source>When the dices are equal or Klossa, maximum 3 times</source>
        <translation>Bij dubbel of Klossa, hooguit 3 keer</translation>
    </message>
    <message>
        <source>Only when a Klossa is thrown.</source>
        <translation>Alleen als er Klossa gegooid wordt.</translation>
    </message>
    <message>
        <source>Move stones in the last field:</source>
        <translation>Stenen in het laatste veld zetten:</translation>
    </message>
    <message>
        <source>Always</source>
        <translation>Altijd</translation>
    </message>
    <message>
        <source>Only when there are no stones on the other 3 fields</source>
        <translation>Alleen als de andere 3 velden leeg zijn</translation>
    </message>
    <message>
        <source>A stone can be moved out when it is moved:</source>
        <translation>Een steen mag eruit als hij gezet wordt:</translation>
    </message>
    <message>
        <source>In the out-box, or, if not possible, lowest placed stones first</source>
        <translation>In de uitbak, of anders eerst de laagst geplaatste stenen</translation>
    </message>
    <message>
        <source>In the out-box</source>
        <translation>In de uitbak</translation>
    </message>
    <message>
        <source>When you move to a row with a single opponent stone:</source>
        <translation>Zet naar een rij met één steen van de tegenstander:</translation>
    </message>
    <message>
        <source>The opponent stone is taken</source>
        <translation>De steen van de tegenstander wordt geslagen</translation>
    </message>
    <message>
        <source>The opponent stone is blokked</source>
        <translation>De steen van de tegenstander wordt geblokkeerd</translation>
    </message>
    <message>
        <source>When a player can not move:</source>
        <translation>Als een speler niet kan zetten:</translation>
    </message>
    <message>
        <source>The remaining moves are lost</source>
        <translation>De resterende zetten vervallen</translation>
    </message>
    <message>
        <source>The opponent gets the remaining moves</source>
        <translation>De tegenstander krijgt de resterende zetten</translation>
    </message>
    <message>
        <source>A player wins when:</source>
        <translation>Een speler wint als:</translation>
    </message>
    <message>
        <source>All his stones are in the Out-box</source>
        <translation>Al zijn stenen in de uitbak staan</translation>
    </message>
    <message>
        <source>All his stones are on the last row</source>
        <translation>Al zijn stenen op de laatste rij staan</translation>
    </message>
    <message>
        <source>You can take a stone:</source>
        <translation>Je mag een steen slaan:</translation>
    </message>
    <message>
        <source>When you have one or more stones in the last field</source>
        <translation>Als je stenen in het laatste veld hebt</translation>
    </message>
    <message>
        <source>You can move stones on the fields when:</source>
        <translation>Je mag stenen op de velden zetten als:</translation>
    </message>
    <message>
        <source>Your in-box and bar are empty</source>
        <translation>Je inbak en de bar leeg zijn</translation>
    </message>
    <message>
        <source>Your bar is empty</source>
        <translation>Je bar leeg is</translation>
    </message>
    <message>
        <source>You did not throw that move !</source>
        <translation>Die zet heb je niet gegooid!</translation>
    </message>
    <message>
        <source>%1&apos;s leftover moves: yours to play</source>
        <translation>Overgebleven zetten van %1: nu speel jij ze</translation>
    </message>
    <message>
        <source>You have won!</source>
        <translation>Je hebt gewonnen!</translation>
    </message>
    <message>
        <source>%1 has won!</source>
        <translation>%1 heeft gewonnen!</translation>
    </message>
    <message>
        <source>Human %1 : %2 %3</source>
        <translation>Jij %1 : %2 %3</translation>
    </message>
    <message>
        <source>New Game to play again</source>
        <translation>„Nieuw spel” om opnieuw te spelen</translation>
    </message>
    <message>
        <source>Marked: what Best Turn would play</source>
        <translation>Gemarkeerd: wat „Beste beurt” zou spelen</translation>
    </message>
    <message>
        <source>Lowest placed stones first !</source>
        <translation>Eerst de laagst geplaatste stenen!</translation>
    </message>
    <message>
        <source>Stay on the board !</source>
        <translation>Blijf op het bord!</translation>
    </message>
    <message>
        <source>That move is blokked !</source>
        <translation>Die zet is geblokkeerd!</translation>
    </message>
    <message>
        <source>First empty the In-box !</source>
        <translation>Eerst de inbak leegmaken!</translation>
    </message>
    <message>
        <source>Maximum 5 stones on a row !</source>
        <translation>Hooguit 5 stenen op een rij!</translation>
    </message>
    <message>
        <source>First empty fields 1, 2 and 3 before you come out !</source>
        <translation>Maak eerst de velden 1, 2 en 3 leeg voor je eruit gaat!</translation>
    </message>
    <message>
        <source>First empty fields 1, 2 and 3 before you move in field 4 !</source>
        <translation>Maak eerst de velden 1, 2 en 3 leeg voor je in veld 4 zet!</translation>
    </message>
    <message>
        <source>No movement in the last field !</source>
        <translation>Geen zetten in het laatste veld!</translation>
    </message>
    <message>
        <source>That stone is blokked !</source>
        <translation>Die steen is geblokkeerd!</translation>
    </message>
    <message>
        <source>First bring your taken stones back in !</source>
        <translation>Breng eerst je geslagen stenen terug in het spel!</translation>
    </message>
    <message>
        <source>You can only take with a stone in your last field !</source>
        <translation>Je mag alleen slaan met een steen in je laatste veld!</translation>
    </message>
    <message>
        <source>Choose your double</source>
        <translation>Kies je dubbel</translation>
    </message>
    <message>
        <source>The order table &quot;%1&quot; is missing or cannot be read. Looked in: %2</source>
        <translation>De volgordetabel „%1” ontbreekt of kan niet worden gelezen. Gezocht in: %2</translation>
    </message>
    <message>
        <source>The order table &quot;%1&quot; is too short: %2 bytes where %3 are needed. Looked in: %4</source>
        <translation>De volgordetabel „%1” is te kort: %2 bytes waar er %3 nodig zijn. Gezocht in: %4</translation>
    </message>
    <message>
        <source>The order table &quot;%1&quot; is damaged: record %2 is not an order of 1 to %3. Looked in: %4</source>
        <translation>De volgordetabel „%1” is beschadigd: record %2 is geen volgorde van 1 tot %3. Gezocht in: %4</translation>
    </message>
</context>
<context>
    <name>klossa::Form1</name>
    <message>
        <source>No move possible</source>
        <translation>Geen zet mogelijk</translation>
    </message>
    <message>
        <source>Human</source>
        <translation>Jij bent aan zet</translation>
    </message>
    <message>
        <source>Human moves</source>
        <translation>Jij zet</translation>
    </message>
    <message>
        <source>You already did that move !</source>
        <translation>Die zet heb je al gedaan!</translation>
    </message>
    <message>
        <source>Other moves first !</source>
        <translation>Eerst andere zetten!</translation>
    </message>
    <message>
        <source>Computer has thrown higher and starts.</source>
        <translation>De computer heeft hoger gegooid en begint.</translation>
    </message>
    <message>
        <source>Human has thrown higher and starts.</source>
        <translation>Jij hebt hoger gegooid en begint.</translation>
    </message>
    <message>
        <source>Computer</source>
        <translation>De computer is aan zet</translation>
    </message>
    <message>
        <source>Press &quot;New Game&quot; to start</source>
        <translation>Kies „Nieuw spel” om te beginnen</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Opties</translation>
    </message>
    <message>
        <source>&amp;Rules</source>
        <translation>&amp;Regels</translation>
    </message>
    <message>
        <source>&amp;Opponent</source>
        <translation>&amp;Tegenstander</translation>
    </message>
    <message>
        <source>&amp;Strategy</source>
        <translation>&amp;Strategie</translation>
    </message>
    <message>
        <source>&amp;Backgammon</source>
        <translation>&amp;Backgammon</translation>
    </message>
    <message>
        <source>&amp;Lindhaven Klossa</source>
        <translation>&amp;Lindhaven Klossa</translation>
    </message>
    <message>
        <source>&amp;Dutch Klossa</source>
        <translation>&amp;Hollands Klossa</translation>
    </message>
    <message>
        <source>&amp;Acey Deucey</source>
        <translation>&amp;Acey Deucey</translation>
    </message>
    <message>
        <source>&amp;Russian Backgammon</source>
        <translation>&amp;Russisch backgammon</translation>
    </message>
    <message>
        <source>&amp;Couriersbak</source>
        <translation>&amp;Couriersbak</translation>
    </message>
    <message>
        <source>&amp;Plakato</source>
        <translation>&amp;Plakato</translation>
    </message>
    <message>
        <source>&amp;Gioul</source>
        <translation>&amp;Gioul</translation>
    </message>
    <message>
        <source>&amp;Board</source>
        <translation>&amp;Bord</translation>
    </message>
    <message>
        <source>S&amp;tones</source>
        <translation>St&amp;enen</translation>
    </message>
    <message>
        <source>&amp;Felt</source>
        <translation>&amp;Vilt</translation>
    </message>
    <message>
        <source>&amp;Stone</source>
        <translation>&amp;Steen</translation>
    </message>
    <message>
        <source>&amp;Wood</source>
        <translation>&amp;Hout</translation>
    </message>
    <message>
        <source>So&amp;und</source>
        <translation>&amp;Geluid</translation>
    </message>
    <message>
        <source>&amp;Effects</source>
        <translation>&amp;Effecten</translation>
    </message>
    <message>
        <source>&amp;Speech</source>
        <translation>&amp;Spraak</translation>
    </message>
    <message>
        <source>&amp;Music</source>
        <translation>&amp;Muziek</translation>
    </message>
    <message>
        <source>Row &amp;numbers</source>
        <translation>Rij&amp;nummers</translation>
    </message>
    <message>
        <source>&amp;Pass When No Move</source>
        <translation>&amp;Passen als er geen zet is</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>&amp;Manual</source>
        <translation>&amp;Handleiding</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>&amp;Over</translation>
    </message>
    <message>
        <source>&amp;New Game</source>
        <translation>&amp;Nieuw spel</translation>
    </message>
    <message>
        <source>&amp;Change Turn</source>
        <translation>Beurt &amp;wisselen</translation>
    </message>
    <message>
        <source>Best &amp;Turn</source>
        <translation>Beste &amp;beurt</translation>
    </message>
    <message>
        <source>Best &amp;Move</source>
        <translation>Beste &amp;zet</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>Onge&amp;daan maken</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>O&amp;pnieuw</translation>
    </message>
    <message>
        <source>Choose your double: click a die or press 1 to 6</source>
        <translation>Kies je dubbel: klik op een dobbelsteen of druk op 1 tot 6</translation>
    </message>
    <message>
        <source>Neither side can ever move again: fewer pips to go wins</source>
        <translation>Geen van beide kan nog zetten: wie de minste ogen te gaan heeft, wint</translation>
    </message>
</context>
<context>
    <name>klossa::Words</name>
    <message>
        <source>Free software (GNU GPL 3 or later): run, share and change it under the same terms.</source>
        <translation>Vrije software (GNU GPL 3 of later): gebruiken, delen en wijzigen onder dezelfde voorwaarden.</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Over Klossa Medley</translation>
    </message>
    <message>
        <source>v0.42, released: August 9th 1996</source>
        <translation>v0.42, verschenen op 9 augustus 1996</translation>
    </message>
    <message>
        <source>Best Move hints, a winner&apos;s banner with the score, Tamsa&apos;s voice and the Wood look</source>
        <translation>Tips met „Beste zet”, een winnaarsbanier met de stand, de stem van Tamsa en het houtmotief</translation>
    </message>
    <message>
        <source>Made by</source>
        <translation>Gemaakt door</translation>
    </message>
    <message>
        <source>the Klossa Medley developers</source>
        <translation>de ontwikkelaars van Klossa Medley</translation>
    </message>
    <message>
        <source>Read the manual:</source>
        <translation>Lees de handleiding:</translation>
    </message>
    <message>
        <source>Help → Manual</source>
        <translation>Help → Handleiding</translation>
    </message>
    <message>
        <source>Ideas and fault reports, with what klossa --version says:</source>
        <translation>Ideeën en foutmeldingen, met wat klossa --version zegt:</translation>
    </message>
    <message>
        <source>Files on this computer:</source>
        <translation>Bestanden op deze computer:</translation>
    </message>
    <message>
        <source>Settings: %1</source>
        <translation>Instellingen: %1</translation>
    </message>
    <message>
        <source>Data: %1</source>
        <translation>Gegevens: %1</translation>
    </message>
    <message>
        <source>Manual: %1</source>
        <translation>Handleiding: %1</translation>
    </message>
    <message>
        <source>Program: %1</source>
        <translation>Programma: %1</translation>
    </message>
    <message>
        <source>These settings in %1 are not ones the game can use, so each takes its default:</source>
        <translation>Deze instellingen in %1 kan het spel niet gebruiken, dus elk krijgt zijn standaardwaarde:</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Afsluiten</translation>
    </message>
    <message>
        <source>Menus</source>
        <translation>Menu&apos;s</translation>
    </message>
    <message>
        <source>The rule settings in %1 cannot be read (%2), so the game plays with the default rules this time.</source>
        <translation>De regelinstellingen in %1 kunnen niet worden gelezen (%2), dus het spel speelt deze keer met de standaardregels.</translation>
    </message>
    <message>
        <source>The file is left as it is: nothing of this run is saved to it.</source>
        <translation>Het bestand blijft zoals het is: niets van deze sessie wordt erin opgeslagen.</translation>
    </message>
    <message>
        <source>Marit cannot play in this run, so she is left out of the Opponent menu: the files of her strategies are missing or damaged:</source>
        <translation>Marit kan deze keer niet spelen en staat daarom niet in het menu Tegenstander: de bestanden van haar strategieën ontbreken of zijn beschadigd:</translation>
    </message>
    <message>
        <source>They were looked for in %1. Korvel and Tamsa play as ever.</source>
        <translation>Er is gezocht in %1. Korvel en Tamsa spelen zoals altijd.</translation>
    </message>
    <message>
        <source>Some of the game&apos;s pictures are missing or damaged, so plain ones are drawn in their place:</source>
        <translation>Sommige afbeeldingen van het spel ontbreken of zijn beschadigd, dus worden er eenvoudige voor in de plaats getekend:</translation>
    </message>
    <message>
        <source>They were looked for in %1.</source>
        <translation>Er is gezocht in %1.</translation>
    </message>
    <message>
        <source>The rule settings cannot be saved to %1: %2.</source>
        <translation>De regelinstellingen kunnen niet worden opgeslagen in %1: %2.</translation>
    </message>
    <message>
        <source>Nothing of this run was saved; the next start has the settings of before.</source>
        <translation>Niets van deze sessie is opgeslagen; de volgende start heeft de instellingen van voorheen.</translation>
    </message>
    <message>
        <source>Klossa Medley manual</source>
        <translation>Handleiding van Klossa Medley</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Handleiding</translation>
    </message>
    <message>
        <source>The manual klossa.html is not in %1.</source>
        <translation>De handleiding klossa.html staat niet in %1.</translation>
    </message>
    <message>
        <source>Start a new game? The game in progress will be lost.</source>
        <translation>Een nieuw spel beginnen? Het lopende spel gaat verloren.</translation>
    </message>
    <message>
        <source>New Game</source>
        <translation>Nieuw spel</translation>
    </message>
    <message>
        <source>Rules</source>
        <translation>Regels</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuleren</translation>
    </message>
    <message>
        <source>Your turn: double %1, no moves left</source>
        <translation>Jouw beurt: dubbel %1, geen zetten meer</translation>
    </message>
    <message numerus="yes">
        <source>Your turn: double %1, %n move left</source>
        <translation>
            <numerusform>Jouw beurt: dubbel %1, nog %n zet</numerusform>
            <numerusform>Jouw beurt: dubbel %1, nog %n zetten</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Your turn: double %1, %n moves left</source>
        <translation>
            <numerusform>Jouw beurt: dubbel %1, nog %n zet</numerusform>
            <numerusform>Jouw beurt: dubbel %1, nog %n zetten</numerusform>
        </translation>
    </message>
    <message>
        <source>Your turn: %1 and %2, no moves left</source>
        <translation>Jouw beurt: %1 en %2, geen zetten meer</translation>
    </message>
    <message numerus="yes">
        <source>Your turn: %1 and %2, %n move left</source>
        <translation>
            <numerusform>Jouw beurt: %1 en %2, nog %n zet</numerusform>
            <numerusform>Jouw beurt: %1 en %2, nog %n zetten</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Your turn: %1 and %2, %n moves left</source>
        <translation>
            <numerusform>Jouw beurt: %1 en %2, nog %n zet</numerusform>
            <numerusform>Jouw beurt: %1 en %2, nog %n zetten</numerusform>
        </translation>
    </message>
    <message>
        <source>You have won: New Game to play again</source>
        <translation>Je hebt gewonnen: opnieuw met „Nieuw spel”</translation>
    </message>
    <message>
        <source>%1 has won: New Game to play again</source>
        <translation>%1 heeft gewonnen: opnieuw met „Nieuw spel”</translation>
    </message>
    <message>
        <source>%1 is playing your leftover moves</source>
        <translation>%1 speelt jouw overgebleven zetten</translation>
    </message>
    <message>
        <source>%1 is playing</source>
        <translation>%1 is aan zet</translation>
    </message>
    <message>
        <source>New Game to start</source>
        <translation>„Nieuw spel” om te beginnen</translation>
    </message>
    <message>
        <source>%1&apos;s leftover moves: none left</source>
        <translation>Overgebleven zetten van %1: geen meer</translation>
    </message>
    <message numerus="yes">
        <source>%1&apos;s leftover moves: %n to play</source>
        <translation>
            <numerusform>Overgebleven zetten van %1: nog %n te spelen</numerusform>
            <numerusform>Overgebleven zetten van %1: nog %n te spelen</numerusform>
        </translation>
    </message>
    <message>
        <source>Your turn: choose your double</source>
        <translation>Jouw beurt: kies je dubbel</translation>
    </message>
    <message>
        <source>Your turn</source>
        <translation>Jouw beurt</translation>
    </message>
    <message>
        <source>Pips: you %1, %2 %3</source>
        <translation>Ogen: jij %1, %2 %3</translation>
    </message>
    <message>
        <source>Human %1 : %2 %3</source>
        <translation>Jij %1 : %2 %3</translation>
    </message>
    <message>
        <source>Game status</source>
        <translation>Spelstatus</translation>
    </message>
    <message>
        <source>the place this copy of the game came from</source>
        <translation>de plek waar dit exemplaar van het spel vandaan komt</translation>
    </message>
    <message>
        <source>Choosing the double: %1. Enter takes it, or press 1 to 6</source>
        <translation>Dubbel kiezen: %1. Enter neemt hem, of druk op 1 tot 6</translation>
    </message>
    <message>
        <source>Board</source>
        <translation>Speelbord</translation>
    </message>
    <message>
        <source>your in-box</source>
        <translation>je inbak</translation>
    </message>
    <message>
        <source>your out-box</source>
        <translation>je uitbak</translation>
    </message>
    <message>
        <source>your row %1</source>
        <translation>je rij %1</translation>
    </message>
    <message>
        <source>none of your stones</source>
        <translation>geen van je stenen</translation>
    </message>
    <message>
        <source>%1 of your stones</source>
        <translation>%1 van je stenen</translation>
    </message>
    <message>
        <source>none of the computer&apos;s</source>
        <translation>geen van de computer</translation>
    </message>
    <message>
        <source>%1 of the computer&apos;s</source>
        <translation>%1 van de computer</translation>
    </message>
    <message>
        <source>(%1 on the bar)</source>
        <translation>(%1 op de bar)</translation>
    </message>
    <message>
        <source>your stone pinned</source>
        <translation>je steen geblokkeerd</translation>
    </message>
    <message>
        <source>the computer&apos;s stone pinned</source>
        <translation>de steen van de computer geblokkeerd</translation>
    </message>
    <message>
        <source>Dice thrown: %1 and %2</source>
        <translation>Gegooid: %1 en %2</translation>
    </message>
    <message>
        <source>Double chosen: %1</source>
        <translation>Gekozen dubbel: %1</translation>
    </message>
    <message>
        <source>No moves left to play</source>
        <translation>Geen zetten meer te spelen</translation>
    </message>
    <message>
        <source>Moves still to play: %1</source>
        <translation>Nog te spelen: %1</translation>
    </message>
    <message>
        <source>Keys on the board:
Right or Down: the next position; Left or Up: the one before
Page Down, Page Up, Home, End: your positions with a stone to pick up
Enter or Space: pick up its top stone, then move the target with the arrows
(Page Down, Page Up, Home, End: the places it may go)
Enter or Space again: put the stone there; Escape: put it back
1 to 6: the double to play after a 1 and 2, when it is yours to choose
F10: the menus; Alt+O Options, Alt+H Help, Alt+N New Game</source>
        <translation>Toetsen op het bord:
Rechts of Omlaag: de volgende plaats; Links of Omhoog: de vorige
Page Down, Page Up, Home, End: je plaatsen met een steen om op te pakken
Enter of Spatie: de bovenste steen oppakken, dan het doel met de pijltjes verplaatsen
(Page Down, Page Up, Home, End: de plaatsen waar hij heen mag)
Enter of Spatie nog eens: de steen daar neerzetten; Escape: hem terugleggen
1 tot 6: de dubbel na een 1 en 2, als jij hem mag kiezen
F10: de menu&apos;s; Alt+O Opties, Alt+H Help, Alt+N Nieuw spel</translation>
    </message>
    <message>
        <source>Manual text</source>
        <translation>Tekst van de handleiding</translation>
    </message>
    <message>
        <source>from the bar to %1</source>
        <translation>van de bar naar %1</translation>
    </message>
    <message>
        <source>from the in-box to the out-box</source>
        <translation>van de inbak naar de uitbak</translation>
    </message>
    <message>
        <source>%1 to the out-box</source>
        <translation>van %1 naar de uitbak</translation>
    </message>
    <message>
        <source>from the in-box to %1</source>
        <translation>van de inbak naar %1</translation>
    </message>
    <message>
        <source>%1 to %2</source>
        <translation>van %1 naar %2</translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <translation>%1 en %2</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>%1 could not move.</source>
        <translation>%1 kon niet zetten.</translation>
    </message>
    <message>
        <source>%1 played %2.</source>
        <translation>%1 zette %2.</translation>
    </message>
    <message>
        <source>%1 played %2, and took your stone on %3.</source>
        <translation>%1 zette %2 en sloeg je steen op %3.</translation>
    </message>
    <message>
        <source>%1 played %2, and took your stones on %3.</source>
        <translation>%1 zette %2 en sloeg je stenen op %3.</translation>
    </message>
    <message>
        <source>%1 played %2, and pinned your stone on %3.</source>
        <translation>%1 zette %2 en blokkeerde je steen op %3.</translation>
    </message>
    <message>
        <source>%1 played %2, and pinned your stones on %3.</source>
        <translation>%1 zette %2 en blokkeerde je stenen op %3.</translation>
    </message>
    <message>
        <source>%1 chose the double %2 but could not play it.</source>
        <translation>%1 koos dubbel %2, maar kon hem niet spelen.</translation>
    </message>
    <message>
        <source>%1 chose the double %2 and played %3.</source>
        <translation>%1 koos dubbel %2 en zette %3.</translation>
    </message>
    <message>
        <source>%1 chose the double %2 and played %3, and took your stone on %4.</source>
        <translation>%1 koos dubbel %2, zette %3 en sloeg je steen op %4.</translation>
    </message>
    <message>
        <source>%1 chose the double %2 and played %3, and took your stones on %4.</source>
        <translation>%1 koos dubbel %2, zette %3 en sloeg je stenen op %4.</translation>
    </message>
    <message>
        <source>%1 chose the double %2 and played %3, and pinned your stone on %4.</source>
        <translation>%1 koos dubbel %2, zette %3 en blokkeerde je steen op %4.</translation>
    </message>
    <message>
        <source>%1 chose the double %2 and played %3, and pinned your stones on %4.</source>
        <translation>%1 koos dubbel %2, zette %3 en blokkeerde je stenen op %4.</translation>
    </message>
    <message>
        <source>%1 could not play your leftover moves.</source>
        <translation>%1 kon je overgebleven zetten niet spelen.</translation>
    </message>
    <message>
        <source>%1 played your leftover moves: %2.</source>
        <translation>%1 speelde je overgebleven zetten: %2.</translation>
    </message>
    <message>
        <source>%1 played your leftover moves: %2, and took your stone on %3.</source>
        <translation>%1 speelde je overgebleven zetten: %2, en sloeg je steen op %3.</translation>
    </message>
    <message>
        <source>%1 played your leftover moves: %2, and took your stones on %3.</source>
        <translation>%1 speelde je overgebleven zetten: %2, en sloeg je stenen op %3.</translation>
    </message>
    <message>
        <source>%1 played your leftover moves: %2, and pinned your stone on %3.</source>
        <translation>%1 speelde je overgebleven zetten: %2, en blokkeerde je steen op %3.</translation>
    </message>
    <message>
        <source>%1 played your leftover moves: %2, and pinned your stones on %3.</source>
        <translation>%1 speelde je overgebleven zetten: %2, en blokkeerde je stenen op %3.</translation>
    </message>
    <message>
        <source>Carrying a stone from %1 to %2</source>
        <translation>Een steen van %1 naar %2 dragen</translation>
    </message>
</context>
</TS>
