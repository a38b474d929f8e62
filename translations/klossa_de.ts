<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en">
<context>
    <name>klossa</name>
    <message>
        <source>Backgammon</source>
        <translation>Backgammon</translation>
    </message>
    <message>
        <source>Lindhaven Klossa</source>
        <translation>Lindhaven-Klossa</translation>
    </message>
    <message>
        <source>Dutch Klossa</source>
        <translation>Niederl. Klossa</translation>
    </message>
    <message>
        <source>Acey Deucey</source>
        <translation>Acey Deucey</translation>
    </message>
    <message>
        <source>Russian Backgammon</source>
        <translation>Russ. Backgammon</translation>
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
        <translation>Aufstellung zu Beginn des Spiels:</translation>
    </message>
    <message>
        <source>Empty</source>
        <translation>Leer</translation>
    </message>
    <message>
        <source>First row</source>
        <translation>Erste Reihe</translation>
    </message>
    <message>
        <source>The number of stones per player:</source>
        <translation>Anzahl der Steine je Spieler:</translation>
    </message>
    <message>
        <source>The maximum number of stones on a row:</source>
        <translation>Höchstzahl der Steine auf einer Reihe:</translation>
    </message>
    <message>
        <source>Unlimited</source>
        <translation>Unbegrenzt</translation>
    </message>
    <message>
        <source>Dice combination 1 and 2 (Klossa):</source>
        <translation>Würfelkombination 1 und 2 (Klossa):</translation>
    </message>
    <message>
        <source>Do not use</source>
        <translation>Nicht verwenden</translation>
    </message>
    <message>
        <source>Double 1, double 2, double 5 and  double 6</source>
        <translation>Pasch 1, Pasch 2, Pasch 5 und Pasch 6</translation>
    </message>
    <message>
        <source>2, 1 and one chosen double</source>
        <translation>2, 1 und ein gewählter Pasch</translation>
    </message>
    <message>
        <source>Wich dice to play first:</source>
        <translation>Welche Würfel zuerst spielen:</translation>
    </message>
    <message>
        <source>Any</source>
        <translation>Beliebig</translation>
    </message>
    <message>
        <source>Lowest and upper sides first</source>
        <translation>Zuerst niedrigste und obere Seiten</translation>
    </message>
    <message>
        <source>Upper sides first</source>
        <translation>Zuerst die oberen Seiten</translation>
    </message>
    <message>
        <source>What to play when both dices are the same number:</source>
        <translation>Was bei zwei gleichen Würfeln gespielt wird:</translation>
    </message>
    <message>
        <source>Two times upper sides</source>
        <translation>Zweimal die oberen Seiten</translation>
    </message>
    <message>
        <source>Upper sides and opposite sides</source>
        <translation>Obere und gegenüberliegende Seiten</translation>
    </message>
    <message>
        <source>Two times upper sides and two times all higher sides</source>
        <translation>Zweimal die oberen und zweimal alle höheren Seiten</translation>
    </message>
    <message>
        <source>When to play an extra turn:</source>
        <translation>Wann es einen Extrazug gibt:</translation>
    </message>
    <message>
        <source>Never</source>
        <translation>Nie</translation>
    </message>
    <message>
        <source>When the dices are equal or Klossa</source>
        <translation>Bei Pasch oder Klossa</translation>
    </message>
    <message>
        <source>When the dices are equal or Klossa, maximum 3 times</source>
        <translation>Bei Pasch oder Klossa, höchstens dreimal</translation>
    </message>
    <message>
        <source>Only when a Klossa is thrown.</source>
        <translation>Nur wenn ein Klossa geworfen wird.</translation>
    </message>
    <message>
        <source>Move stones in the last field:</source>
        <translation>Steine im letzten Feld ziehen:</translation>
    </message>
    <message>
        <source>Always</source>
        <translation>Immer</translation>
    </message>
    <message>
        <source>Only when there are no stones on the other 3 fields</source>
        <translation>Nur wenn auf den anderen 3 Feldern keine Steine stehen</translation>
    </message>
    <message>
        <source>A stone can be moved out when it is moved:</source>
        <translation>Ein Stein kann hinausgezogen werden, wenn er gezogen wird:</translation>
    </message>
    <message>
        <source>In the out-box, or, if not possible, lowest placed stones first</source>
        <translation>In die Aus-Box, sonst zuerst die am tiefsten stehenden Steine</translation>
    </message>
    <message>
        <source>In the out-box</source>
        <translation>In die Aus-Box</translation>
    </message>
    <message>
        <source>When you move to a row with a single opponent stone:</source>
        <translation>Zug auf eine Reihe mit einem einzelnen gegnerischen Stein:</translation>
    </message>
    <message>
        <source>The opponent stone is taken</source>
        <translation>Der gegnerische Stein wird geschlagen</translation>
    </message>
    <message>
        <source>The opponent stone is blokked</source>
        <translation>Der gegnerische Stein wird blockiert</translation>
    </message>
    <message>
        <source>When a player can not move:</source>
        <translation>Wenn ein Spieler nicht ziehen kann:</translation>
    </message>
    <message>
        <source>The remaining moves are lost</source>
        <translation>Die übrigen Züge verfallen</translation>
    </message>
    <message>
        <source>The opponent gets the remaining moves</source>
        <translation>Der Gegner bekommt die übrigen Züge</translation>
    </message>
    <message>
        <source>A player wins when:</source>
        <translation>Ein Spieler gewinnt, wenn:</translation>
    </message>
    <message>
        <source>All his stones are in the Out-box</source>
        <translation>Alle seine Steine in der Aus-Box sind</translation>
    </message>
    <message>
        <source>All his stones are on the last row</source>
        <translation>Alle seine Steine auf der letzten Reihe sind</translation>
    </message>
    <message>
        <source>You can take a stone:</source>
        <translation>Du kannst einen Stein schlagen:</translation>
    </message>
    <message>
        <source>When you have one or more stones in the last field</source>
        <translation>Wenn du Steine im letzten Feld hast</translation>
    </message>
    <message>
        <source>You can move stones on the fields when:</source>
        <translation>Du kannst Steine auf den Feldern ziehen, wenn:</translation>
    </message>
    <message>
        <source>Your in-box and bar are empty</source>
        <translation>Deine Ein-Box und die Bar leer sind</translation>
    </message>
    <message>
        <source>Your bar is empty</source>
        <translation>Deine Bar leer ist</translation>
    </message>
    <message>
        <source>You did not throw that move !</source>
        <translation>Diesen Zug hast du nicht gewürfelt!</translation>
    </message>
    <message>
        <source>%1&apos;s leftover moves: yours to play</source>
        <translation>Restliche Züge von %1: jetzt spielst du sie</translation>
    </message>
    <message>
        <source>You have won!</source>
        <translation>Du hast gewonnen!</translation>
    </message>
    <message>
        <source>%1 has won!</source>
        <translation>%1 hat gewonnen!</translation>
    </message>
    <message>
        <source>Human %1 : %2 %3</source>
        <translation>Du %1 : %2 %3</translation>
    </message>
    <message>
        <source>New Game to play again</source>
        <translation>„Neues Spiel“ für eine neue Partie</translation>
    </message>
    <message>
        <source>Marked: what Best Turn would play</source>
        <translation>Markiert: was „Bester Zug“ spielen würde</translation>
    </message>
    <message>
        <source>Lowest placed stones first !</source>
        <translation>Erst die am tiefsten stehenden Steine!</translation>
    </message>
    <message>
        <source>Stay on the board !</source>
        <translation>Bleib auf dem Brett!</translation>
    </message>
    <message>
        <source>That move is blokked !</source>
        <translation>Dieser Zug ist blockiert!</translation>
    </message>
    <message>
        <source>First empty the In-box !</source>
        <translation>Erst die Ein-Box leeren!</translation>
    </message>
    <message>
        <source>Maximum 5 stones on a row !</source>
        <translation>Höchstens 5 Steine auf einer Reihe!</translation>
    </message>
    <message>
        <source>First empty fields 1, 2 and 3 before you come out !</source>
        <translation>Erst die Felder 1, 2 und 3 leeren, bevor du hinausziehst!</translation>
    </message>
    <message>
        <source>First empty fields 1, 2 and 3 before you move in field 4 !</source>
        <translation>Erst die Felder 1, 2 und 3 leeren, bevor du in Feld 4 ziehst!</translation>
    </message>
    <message>
        <source>No movement in the last field !</source>
        <translation>Im letzten Feld wird nicht gezogen!</translation>
    </message>
    <message>
        <source>That stone is blokked !</source>
        <translation>Dieser Stein ist blockiert!</translation>
    </message>
    <message>
        <source>First bring your taken stones back in !</source>
        <translation>Bring erst deine geschlagenen Steine wieder ins Spiel!</translation>
    </message>
    <message>
        <source>You can only take with a stone in your last field !</source>
        <translation>Schlagen darfst du nur mit einem Stein in deinem letzten Feld!</translation>
    </message>
    <message>
        <source>Choose your double</source>
        <translation>Wähle deinen Pasch</translation>
    </message>
    <message>
        <source>The order table &quot;%1&quot; is missing or cannot be read. Looked in: %2</source>
        <translation>Die Zugfolgentabelle „%1“ fehlt oder kann nicht gelesen werden. Gesucht in: %2</translation>
    </message>
    <message>
        <source>The order table &quot;%1&quot; is too short: %2 bytes where %3 are needed. Looked in: %4</source>
        <translation>Die Zugfolgentabelle „%1“ ist zu kurz: %2 Bytes, wo %3 nötig sind. Gesucht in: %4</translation>
    </message>
    <message>
        <source>The order table &quot;%1&quot; is damaged: record %2 is not an order of 1 to %3. Looked in: %4</source>
        <translation>Die Zugfolgentabelle „%1“ ist beschädigt: Eintrag %2 ist keine Reihenfolge von 1 bis %3. Gesucht in: %4</translation>
    </message>
</context>
<context>
    <name>klossa::Form1</name>
    <message>
        <source>No move possible</source>
        <translation>Kein Zug möglich</translation>
    </message>
    <message>
        <source>Human</source>
        <translation>Du bist am Zug</translation>
    </message>
    <message>
        <source>Human moves</source>
        <translation>Du ziehst</translation>
    </message>
    <message>
        <source>You already did that move !</source>
        <translation>Diesen Zug hast du schon gemacht!</translation>
    </message>
    <message>
        <source>Other moves first !</source>
        <translation>Erst andere Züge!</translation>
    </message>
    <message>
        <source>Computer has thrown higher and starts.</source>
        <translation>Der Computer hat höher gewürfelt und beginnt.</translation>
    </message>
    <message>
        <source>Human has thrown higher and starts.</source>
        <translation>Du hast höher gewürfelt und beginnst.</translation>
    </message>
    <message>
        <source>Computer</source>
        <translation>Der Computer ist am Zug</translation>
    </message>
    <message>
        <source>Press &quot;New Game&quot; to start</source>
        <translation>Wähle „Neues Spiel“, um zu beginnen</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Optionen</translation>
    </message>
    <message>
        <source>&amp;Rules</source>
        <translation>&amp;Regeln</translation>
    </message>
    <message>
        <source>&amp;Opponent</source>
        <translation>&amp;Gegner</translation>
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
        <translation>&amp;Lindhaven-Klossa</translation>
    </message>
    <message>
        <source>&amp;Dutch Klossa</source>
        <translation>&amp;Niederländisches Klossa</translation>
    </message>
    <message>
        <source>&amp;Acey Deucey</source>
        <translation>&amp;Acey Deucey</translation>
    </message>
    <message>
        <source>&amp;Russian Backgammon</source>
        <translation>&amp;Russisches Backgammon</translation>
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
        <translation>&amp;Brett</translation>
    </message>
    <message>
        <source>S&amp;tones</source>
        <translation>St&amp;eine</translation>
    </message>
    <message>
        <source>&amp;Felt</source>
        <translation>&amp;Filz</translation>
    </message>
    <message>
        <source>&amp;Stone</source>
        <translation>&amp;Stein</translation>
    </message>
    <message>
        <source>&amp;Wood</source>
        <translation>&amp;Holz</translation>
    </message>
    <message>
        <source>So&amp;und</source>
        <translation>&amp;Ton</translation>
    </message>
    <message>
        <source>&amp;Effects</source>
        <translation>&amp;Effekte</translation>
    </message>
    <message>
        <source>&amp;Speech</source>
        <translation>&amp;Sprache</translation>
    </message>
    <message>
        <source>&amp;Music</source>
        <translation>&amp;Musik</translation>
    </message>
    <message>
        <source>Row &amp;numbers</source>
        <translation>Reihen&amp;nummern</translation>
    </message>
    <message>
        <source>&amp;Pass When No Move</source>
        <translation>&amp;Passen, wenn kein Zug geht</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;Manual</source>
        <translation>&amp;Handbuch</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>Ü&amp;ber</translation>
    </message>
    <message>
        <source>&amp;New Game</source>
        <translation>&amp;Neues Spiel</translation>
    </message>
    <message>
        <source>&amp;Change Turn</source>
        <translation>&amp;Seite wechseln</translation>
    </message>
    <message>
        <source>Best &amp;Turn</source>
        <translation>Bester &amp;Zug</translation>
    </message>
    <message>
        <source>Best &amp;Move</source>
        <translation>Bester &amp;Einzelzug</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Rückgängig</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Wiederholen</translation>
    </message>
    <message>
        <source>Choose your double: click a die or press 1 to 6</source>
        <translation>Wähle deinen Pasch: klicke einen Würfel an oder drücke 1 bis 6</translation>
    </message>
    <message>
        <source>Neither side can ever move again: fewer pips to go wins</source>
        <translation>Keine Seite kann je wieder ziehen: wer weniger Augen vor sich hat, gewinnt</translation>
    </message>
</context>
<context>
    <name>klossa::Words</name>
    <message>
        <source>Free software (GNU GPL 3 or later): run, share and change it under the same terms.</source>
        <translation>Freie Software (GNU GPL 3 oder später): ausführen, weitergeben und ändern unter denselben Bedingungen.</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Über Klossa Medley</translation>
    </message>
    <message>
        <source>v0.42, released: August 9th 1996</source>
        <translation>v0.42, erschienen am 9. August 1996</translation>
    </message>
    <message>
        <source>Best Move hints, a winner&apos;s banner with the score, Tamsa&apos;s voice and the Wood look</source>
        <translation>Tipps mit „Bester Einzelzug“, ein Siegerbanner mit Spielstand, Tamsas Stimme und der Holz-Look</translation>
    </message>
    <message>
        <source>Made by</source>
        <translation>Gemacht von</translation>
    </message>
    <message>
        <source>the Klossa Medley developers</source>
        <translation>den Entwicklern von Klossa Medley</translation>
    </message>
    <message>
        <source>Read the manual:</source>
        <translation>Das Handbuch lesen:</translation>
    </message>
    <message>
        <source>Help → Manual</source>
        <translation>Hilfe → Handbuch</translation>
    </message>
    <message>
        <source>Ideas and fault reports, with what klossa --version says:</source>
        <translation>Ideen und Fehlerberichte, mit der Ausgabe von klossa --version:</translation>
    </message>
    <message>
        <source>Files on this computer:</source>
        <translation>Dateien auf diesem Computer:</translation>
    </message>
    <message>
        <source>Settings: %1</source>
        <translation>Einstellungen: %1</translation>
    </message>
    <message>
        <source>Data: %1</source>
        <translation>Daten: %1</translation>
    </message>
    <message>
        <source>Manual: %1</source>
        <translation>Handbuch: %1</translation>
    </message>
    <message>
        <source>Program: %1</source>
        <translation>Programm: %1</translation>
    </message>
    <message>
        <source>These settings in %1 are not ones the game can use, so each takes its default:</source>
        <translation>Diese Einstellungen in %1 kann das Spiel nicht verwenden, daher gilt für jede ihr Standardwert:</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Menus</source>
        <translation>Menüs</translation>
    </message>
    <message>
        <source>The rule settings in %1 cannot be read (%2), so the game plays with the default rules this time.</source>
        <translation>Die Regeleinstellungen in %1 können nicht gelesen werden (%2), daher spielt das Spiel diesmal mit den Standardregeln.</translation>
    </message>
    <message>
        <source>The file is left as it is: nothing of this run is saved to it.</source>
        <translation>Die Datei bleibt, wie sie ist: nichts aus dieser Sitzung wird darin gespeichert.</translation>
    </message>
    <message>
        <source>Marit cannot play in this run, so she is left out of the Opponent menu: the files of her strategies are missing or damaged:</source>
        <translation>Marit kann diesmal nicht spielen und fehlt deshalb im Menü „Gegner“: die Dateien ihrer Strategien fehlen oder sind beschädigt:</translation>
    </message>
    <message>
        <source>They were looked for in %1. Korvel and Tamsa play as ever.</source>
        <translation>Gesucht wurde in %1. Korvel und Tamsa spielen wie immer.</translation>
    </message>
    <message>
        <source>Some of the game&apos;s pictures are missing or damaged, so plain ones are drawn in their place:</source>
        <translation>Einige Bilder des Spiels fehlen oder sind beschädigt, daher werden an ihrer Stelle einfache gezeichnet:</translation>
    </message>
    <message>
        <source>They were looked for in %1.</source>
        <translation>Gesucht wurde in %1.</translation>
    </message>
    <message>
        <source>The rule settings cannot be saved to %1: %2.</source>
        <translation>Die Regeleinstellungen können nicht in %1 gespeichert werden: %2.</translation>
    </message>
    <message>
        <source>Nothing of this run was saved; the next start has the settings of before.</source>
        <translation>Nichts aus dieser Sitzung wurde gespeichert; beim nächsten Start gelten die bisherigen Einstellungen.</translation>
    </message>
    <message>
        <source>Klossa Medley manual</source>
        <translation>Handbuch zu Klossa Medley</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Handbuch</translation>
    </message>
    <message>
        <source>The manual klossa.html is not in %1.</source>
        <translation>Das Handbuch klossa.html ist nicht in %1.</translation>
    </message>
    <message>
        <source>Start a new game? The game in progress will be lost.</source>
        <translation>Ein neues Spiel beginnen? Das laufende Spiel geht verloren.</translation>
    </message>
    <message>
        <source>New Game</source>
        <translation>Neues Spiel</translation>
    </message>
    <message>
        <source>Rules</source>
        <translation>Regeln</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Your turn: double %1, no moves left</source>
        <translation>Du bist dran: Pasch %1, keine Züge mehr</translation>
    </message>
    <message numerus="yes">
        <source>Your turn: double %1, %n move left</source>
        <translation>
            <numerusform>Du bist dran: Pasch %1, noch %n Zug</numerusform>
            <numerusform>Du bist dran: Pasch %1, noch %n Züge</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Your turn: double %1, %n moves left</source>
        <translation>
            <numerusform>Du bist dran: Pasch %1, noch %n Zug</numerusform>
            <numerusform>Du bist dran: Pasch %1, noch %n Züge</numerusform>
        </translation>
    </message>
    <message>
        <source>Your turn: %1 and %2, no moves left</source>
        <translation>Du bist dran: %1 und %2, keine Züge mehr</translation>
    </message>
    <message numerus="yes">
        <source>Your turn: %1 and %2, %n move left</source>
        <translation>
            <numerusform>Du bist dran: %1 und %2, noch %n Zug</numerusform>
            <numerusform>Du bist dran: %1 und %2, noch %n Züge</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Your turn: %1 and %2, %n moves left</source>
        <translation>
            <numerusform>Du bist dran: %1 und %2, noch %n Zug</numerusform>
            <numerusform>Du bist dran: %1 und %2, noch %n Züge</numerusform>
        </translation>
    </message>
    <message>
        <source>You have won: New Game to play again</source>
        <translation>Du hast gewonnen: nochmal mit „Neues Spiel“</translation>
    </message>
    <message>
        <source>%1 has won: New Game to play again</source>
        <translation>%1 hat gewonnen: nochmal mit „Neues Spiel“</translation>
    </message>
    <message>
        <source>%1 is playing your leftover moves</source>
        <translation>%1 spielt deine restlichen Züge</translation>
    </message>
    <message>
        <source>%1 is playing</source>
        <translation>%1 ist am Zug</translation>
    </message>
    <message>
        <source>New Game to start</source>
        <translation>„Neues Spiel“ zum Beginnen</translation>
    </message>
    <message>
        <source>%1&apos;s leftover moves: none left</source>
        <translation>Restliche Züge von %1: keine mehr</translation>
    </message>
    <message numerus="yes">
        <source>%1&apos;s leftover moves: %n to play</source>
        <translation>
            <numerusform>Restliche Züge von %1: noch %n zu spielen</numerusform>
            <numerusform>Restliche Züge von %1: noch %n zu spielen</numerusform>
        </translation>
    </message>
    <message>
        <source>Your turn: choose your double</source>
        <translation>Du bist dran: wähle deinen Pasch</translation>
    </message>
    <message>
        <source>Your turn</source>
        <translation>Du bist dran</translation>
    </message>
    <message>
        <source>Pips: you %1, %2 %3</source>
        <translation>Augen: du %1, %2 %3</translation>
    </message>
    <message>
        <source>Human %1 : %2 %3</source>
        <translation>Du %1 : %2 %3</translation>
    </message>
    <message>
        <source>Game status</source>
        <translation>Spielstand</translation>
    </message>
    <message>
        <source>the place this copy of the game came from</source>
        <translation>dort, woher diese Kopie des Spiels stammt</translation>
    </message>
    <message>
        <source>Choosing the double: %1. Enter takes it, or press 1 to 6</source>
        <translation>Pasch wählen: %1. Eingabe nimmt ihn, oder drücke 1 bis 6</translation>
    </message>
    <message>
        <source>Board</source>
        <translation>Spielbrett</translation>
    </message>
    <message>
        <source>your in-box</source>
        <translation>deine Ein-Box</translation>
    </message>
    <message>
        <source>your out-box</source>
        <translation>deine Aus-Box</translation>
    </message>
    <message>
        <source>your row %1</source>
        <translation>deine Reihe %1</translation>
    </message>
    <message>
        <source>none of your stones</source>
        <translation>keiner deiner Steine</translation>
    </message>
    <message>
        <source>%1 of your stones</source>
        <translation>%1 deiner Steine</translation>
    </message>
    <message>
        <source>none of the computer&apos;s</source>
        <translation>keiner des Computers</translation>
    </message>
    <message>
        <source>%1 of the computer&apos;s</source>
        <translation>%1 des Computers</translation>
    </message>
    <message>
        <source>(%1 on the bar)</source>
        <translation>(%1 auf der Bar)</translation>
    </message>
    <message>
        <source>your stone pinned</source>
        <translation>dein Stein blockiert</translation>
    </message>
    <message>
        <source>the computer&apos;s stone pinned</source>
        <translation>der Stein des Computers blockiert</translation>
    </message>
    <message>
        <source>Dice thrown: %1 and %2</source>
        <translation>Gewürfelt: %1 und %2</translation>
    </message>
    <message>
        <source>Double chosen: %1</source>
        <translation>Gewählter Pasch: %1</translation>
    </message>
    <message>
        <source>No moves left to play</source>
        <translation>Keine Züge mehr zu spielen</translation>
    </message>
    <message>
        <source>Moves still to play: %1</source>
        <translation>Noch zu spielen: %1</translation>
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
        <translation>Tasten auf dem Spielbrett:
Rechts oder Runter: die nächste Stelle; Links oder Hoch: die vorige
Bild runter, Bild hoch, Pos1, Ende: deine Stellen mit einem Stein zum Aufnehmen
Eingabe oder Leertaste: den obersten Stein aufnehmen, dann das Ziel mit den Pfeilen bewegen
(Bild runter, Bild hoch, Pos1, Ende: die Stellen, wo er hin darf)
Eingabe oder Leertaste noch einmal: den Stein dort absetzen; Esc: ihn zurücklegen
1 bis 6: der Pasch nach einer 1 und 2, wenn du ihn wählen darfst
F10: die Menüs; Alt+O Optionen, Alt+H Hilfe, Alt+N Neues Spiel</translation>
    </message>
    <message>
        <source>Manual text</source>
        <translation>Text der Anleitung</translation>
    </message>
    <message>
        <source>from the bar to %1</source>
        <translation>von der Bar auf %1</translation>
    </message>
    <message>
        <source>from the in-box to the out-box</source>
        <translation>von der Ein-Box in die Aus-Box</translation>
    </message>
    <message>
        <source>%1 to the out-box</source>
        <translation>von %1 in die Aus-Box</translation>
    </message>
    <message>
        <source>from the in-box to %1</source>
        <translation>von der Ein-Box auf %1</translation>
    </message>
    <message>
        <source>%1 to %2</source>
        <translation>von %1 auf %2</translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <translation>%1 und %2</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>%1 could not move.</source>
        <translation>%1 konnte nicht ziehen.</translation>
    </message>
    <message>
        <source>%1 played %2.</source>
        <translation>%1 zog %2.</translation>
    </message>
    <message>
        <source>%1 played %2, and took your stone on %3.</source>
        <translation>%1 zog %2 und schlug deinen Stein auf %3.</translation>
    </message>
    <message>
        <source>%1 played %2, and took your stones on %3.</source>
        <translation>%1 zog %2 und schlug deine Steine auf %3.</translation>
    </message>
    <message>
        <source>%1 played %2, and pinned your stone on %3.</source>
        <translation>%1 zog %2 und blockierte deinen Stein auf %3.</translation>
    </message>
    <message>
        <source>%1 played %2, and pinned your stones on %3.</source>
        <translation>%1 zog %2 und blockierte deine Steine auf %3.</translation>
    </message>
    <message>
        <source>%1 chose the double %2 but could not play it.</source>
        <translation>%1 wählte den Pasch %2, konnte ihn aber nicht spielen.</translation>
    </message>
    <message>
        <source>%1 chose the double %2 and played %3.</source>
        <translation>%1 wählte den Pasch %2 und zog %3.</translation>
    </message>
    <message>
        <source>%1 chose the double %2 and played %3, and took your stone on %4.</source>
        <translation>%1 wählte den Pasch %2, zog %3 und schlug deinen Stein auf %4.</translation>
    </message>
    <message>
        <source>%1 chose the double %2 and played %3, and took your stones on %4.</source>
        <translation>%1 wählte den Pasch %2, zog %3 und schlug deine Steine auf %4.</translation>
    </message>
    <message>
        <source>%1 chose the double %2 and played %3, and pinned your stone on %4.</source>
        <translation>%1 wählte den Pasch %2, zog %3 und blockierte deinen Stein auf %4.</translation>
    </message>
    <message>
        <source>%1 chose the double %2 and played %3, and pinned your stones on %4.</source>
        <translation>%1 wählte den Pasch %2, zog %3 und blockierte deine Steine auf %4.</translation>
    </message>
    <message>
        <source>%1 could not play your leftover moves.</source>
        <translation>%1 konnte deine restlichen Züge nicht spielen.</translation>
    </message>
    <message>
        <source>%1 played your leftover moves: %2.</source>
        <translation>%1 spielte deine restlichen Züge: %2.</translation>
    </message>
    <message>
        <source>%1 played your leftover moves: %2, and took your stone on %3.</source>
        <translation>%1 spielte deine restlichen Züge: %2, und schlug deinen Stein auf %3.</translation>
    </message>
    <message>
        <source>%1 played your leftover moves: %2, and took your stones on %3.</source>
        <translation>%1 spielte deine restlichen Züge: %2, und schlug deine Steine auf %3.</translation>
    </message>
    <message>
        <source>%1 played your leftover moves: %2, and pinned your stone on %3.</source>
        <translation>%1 spielte deine restlichen Züge: %2, und blockierte deinen Stein auf %3.</translation>
    </message>
    <message>
        <source>%1 played your leftover moves: %2, and pinned your stones on %3.</source>
        <translation>%1 spielte deine restlichen Züge: %2, und blockierte deine Steine auf %3.</translation>
    </message>
    <message>
        <source>Carrying a stone from %1 to %2</source>
        <translation>Stein von %1 nach %2 tragen</translation>
    </message>
</context>
</TS>
