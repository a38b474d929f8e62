<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR" sourcelanguage="en">
<context>
    <name>klossa</name>
    <message>
        <source>Backgammon</source>
        <translation>Backgammon</translation>
    </message>
    <message>
        <source>Lindhaven Klossa</source>
        <translation>Klossa de Lindhaven</translation>
    </message>
    <message>
        <source>Dutch Klossa</source>
        <translation>Klossa néerl.</translation>
    </message>
    <message>
        <source>Acey Deucey</source>
        <translation>Acey Deucey</translation>
    </message>
    <message>
        <source>Russian Backgammon</source>
        <translation>Backgammon russe</translation>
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
        <translation>Disposition au début de la partie :</translation>
    </message>
    <message>
        <source>Empty</source>
        <translation>Vide</translation>
    </message>
    <message>
        <source>First row</source>
        <translation>Première rangée</translation>
    </message>
    <message>
        <source>The number of stones per player:</source>
        <translation>Nombre de pions par joueur :</translation>
    </message>
    <message>
        <source>The maximum number of stones on a row:</source>
        <translation>Nombre maximal de pions sur une rangée :</translation>
    </message>
    <message>
        <source>Unlimited</source>
        <translation>Illimité</translation>
    </message>
    <message>
        <source>Dice combination 1 and 2 (Klossa):</source>
        <translation>Combinaison de dés 1 et 2 (Klossa) :</translation>
    </message>
    <message>
        <source>Do not use</source>
        <translation>Ne pas utiliser</translation>
    </message>
    <message>
        <source>Double 1, double 2, double 5 and  double 6</source>
        <translation>Double 1, double 2, double 5 et double 6</translation>
    </message>
    <message>
        <source>2, 1 and one chosen double</source>
        <translation>2, 1 et un double choisi</translation>
    </message>
    <message>
        <source>Wich dice to play first:</source>
        <translation>Quels dés jouer en premier :</translation>
    </message>
    <message>
        <source>Any</source>
        <translation>Au choix</translation>
    </message>
    <message>
        <source>Lowest and upper sides first</source>
        <translation>D&apos;abord les plus basses et les faces du dessus</translation>
    </message>
    <message>
        <source>Upper sides first</source>
        <translation>D&apos;abord les faces du dessus</translation>
    </message>
    <message>
        <source>What to play when both dices are the same number:</source>
        <translation>Que jouer quand les deux dés sont identiques :</translation>
    </message>
    <message>
        <source>Two times upper sides</source>
        <translation>Deux fois les faces du dessus</translation>
    </message>
    <message>
        <source>Upper sides and opposite sides</source>
        <translation>Faces du dessus et faces opposées</translation>
    </message>
    <message>
        <source>Two times upper sides and two times all higher sides</source>
        <translation>Deux fois le dessus et deux fois toutes les faces supérieures</translation>
    </message>
    <message>
        <source>When to play an extra turn:</source>
        <translation>Quand jouer un tour de plus :</translation>
    </message>
    <message>
        <source>Never</source>
        <translation>Jamais</translation>
    </message>
    <message>
        <source>When the dices are equal or Klossa</source>
        <translation>Sur un double ou un Klossa</translation>
    </message>
    <message>
        <source>When the dices are equal or Klossa, maximum 3 times</source>
        <translation>Sur un double ou un Klossa, 3 fois au plus</translation>
    </message>
    <message>
        <source>Only when a Klossa is thrown.</source>
        <translation>Seulement quand un Klossa sort.</translation>
    </message>
    <message>
        <source>Move stones in the last field:</source>
        <translation>Déplacer les pions du dernier champ :</translation>
    </message>
    <message>
        <source>Always</source>
        <translation>Toujours</translation>
    </message>
    <message>
        <source>Only when there are no stones on the other 3 fields</source>
        <translation>Seulement si les 3 autres champs sont vides</translation>
    </message>
    <message>
        <source>A stone can be moved out when it is moved:</source>
        <translation>Un pion peut sortir quand il va :</translation>
    </message>
    <message>
        <source>In the out-box, or, if not possible, lowest placed stones first</source>
        <translation>Dans la sortie, ou sinon d&apos;abord les pions les plus bas</translation>
    </message>
    <message>
        <source>In the out-box</source>
        <translation>Dans la sortie</translation>
    </message>
    <message>
        <source>When you move to a row with a single opponent stone:</source>
        <translation>Arrivée sur une rangée avec un seul pion adverse :</translation>
    </message>
    <message>
        <source>The opponent stone is taken</source>
        <translation>Le pion adverse est pris</translation>
    </message>
    <message>
        <source>The opponent stone is blokked</source>
        <translation>Le pion adverse est bloqué</translation>
    </message>
    <message>
        <source>When a player can not move:</source>
        <translation>Quand un joueur ne peut pas jouer :</translation>
    </message>
    <message>
        <source>The remaining moves are lost</source>
        <translation>Les coups restants sont perdus</translation>
    </message>
    <message>
        <source>The opponent gets the remaining moves</source>
        <translation>L&apos;adversaire reçoit les coups restants</translation>
    </message>
    <message>
        <source>A player wins when:</source>
        <translation>Un joueur gagne quand :</translation>
    </message>
    <message>
        <source>All his stones are in the Out-box</source>
        <translation>Tous ses pions sont dans la sortie</translation>
    </message>
    <message>
        <source>All his stones are on the last row</source>
        <translation>Tous ses pions sont sur la dernière rangée</translation>
    </message>
    <message>
        <source>You can take a stone:</source>
        <translation>Vous pouvez prendre un pion :</translation>
    </message>
    <message>
        <source>When you have one or more stones in the last field</source>
        <translation>Quand vous avez des pions dans le dernier champ</translation>
    </message>
    <message>
        <source>You can move stones on the fields when:</source>
        <translation>Vous pouvez jouer sur les champs quand :</translation>
    </message>
    <message>
        <source>Your in-box and bar are empty</source>
        <translation>Votre entrée et la barre sont vides</translation>
    </message>
    <message>
        <source>Your bar is empty</source>
        <translation>Votre barre est vide</translation>
    </message>
    <message>
        <source>You did not throw that move !</source>
        <translation>Vous n&apos;avez pas tiré ce coup !</translation>
    </message>
    <message>
        <source>%1&apos;s leftover moves: yours to play</source>
        <translation>Coups restants de %1 : à vous de les jouer</translation>
    </message>
    <message>
        <source>You have won!</source>
        <translation>Vous avez gagné !</translation>
    </message>
    <message>
        <source>%1 has won!</source>
        <translation>%1 a gagné !</translation>
    </message>
    <message>
        <source>Human %1 : %2 %3</source>
        <translation>Vous %1 : %2 %3</translation>
    </message>
    <message>
        <source>New Game to play again</source>
        <translation>« Nouvelle partie » pour rejouer</translation>
    </message>
    <message>
        <source>Marked: what Best Turn would play</source>
        <translation>Marqué : ce que jouerait « Meilleur tour »</translation>
    </message>
    <message>
        <source>Lowest placed stones first !</source>
        <translation>D&apos;abord les pions les plus bas !</translation>
    </message>
    <message>
        <source>Stay on the board !</source>
        <translation>Restez sur le plateau !</translation>
    </message>
    <message>
        <source>That move is blokked !</source>
        <translation>Ce coup est bloqué !</translation>
    </message>
    <message>
        <source>First empty the In-box !</source>
        <translation>Videz d&apos;abord l&apos;entrée !</translation>
    </message>
    <message>
        <source>Maximum 5 stones on a row !</source>
        <translation>5 pions au plus sur une rangée !</translation>
    </message>
    <message>
        <source>First empty fields 1, 2 and 3 before you come out !</source>
        <translation>Videz d&apos;abord les champs 1, 2 et 3 avant de sortir !</translation>
    </message>
    <message>
        <source>First empty fields 1, 2 and 3 before you move in field 4 !</source>
        <translation>Videz d&apos;abord les champs 1, 2 et 3 avant de jouer dans le champ 4 !</translation>
    </message>
    <message>
        <source>No movement in the last field !</source>
        <translation>Pas de coup dans le dernier champ !</translation>
    </message>
    <message>
        <source>That stone is blokked !</source>
        <translation>Ce pion est bloqué !</translation>
    </message>
    <message>
        <source>First bring your taken stones back in !</source>
        <translation>Faites d&apos;abord rentrer vos pions pris !</translation>
    </message>
    <message>
        <source>You can only take with a stone in your last field !</source>
        <translation>Vous ne pouvez prendre qu&apos;avec un pion dans votre dernier champ !</translation>
    </message>
    <message>
        <source>Choose your double</source>
        <translation>Choisissez votre double</translation>
    </message>
    <message>
        <source>The order table &quot;%1&quot; is missing or cannot be read. Looked in: %2</source>
        <translation>La table d&apos;ordre « %1 » manque ou ne peut pas être lue. Cherchée dans : %2</translation>
    </message>
    <message>
        <source>The order table &quot;%1&quot; is too short: %2 bytes where %3 are needed. Looked in: %4</source>
        <translation>La table d&apos;ordre « %1 » est trop courte : %2 octets au lieu des %3 nécessaires. Cherchée dans : %4</translation>
    </message>
    <message>
        <source>The order table &quot;%1&quot; is damaged: record %2 is not an order of 1 to %3. Looked in: %4</source>
        <translation>La table d&apos;ordre « %1 » est endommagée : l&apos;enregistrement %2 n&apos;est pas un ordre de 1 à %3. Cherchée dans : %4</translation>
    </message>
</context>
<context>
    <name>klossa::Form1</name>
    <message>
        <source>No move possible</source>
        <translation>Aucun coup possible</translation>
    </message>
    <message>
        <source>Human</source>
        <translation>À vous de jouer</translation>
    </message>
    <message>
        <source>Human moves</source>
        <translation>Vous jouez</translation>
    </message>
    <message>
        <source>You already did that move !</source>
        <translation>Vous avez déjà joué ce coup !</translation>
    </message>
    <message>
        <source>Other moves first !</source>
        <translation>D&apos;abord d&apos;autres coups !</translation>
    </message>
    <message>
        <source>Computer has thrown higher and starts.</source>
        <translation>L&apos;ordinateur a fait plus et commence.</translation>
    </message>
    <message>
        <source>Human has thrown higher and starts.</source>
        <translation>Vous avez fait plus et commencez.</translation>
    </message>
    <message>
        <source>Computer</source>
        <translation>À l&apos;ordinateur de jouer</translation>
    </message>
    <message>
        <source>Press &quot;New Game&quot; to start</source>
        <translation>Choisissez « Nouvelle partie » pour commencer</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Options</translation>
    </message>
    <message>
        <source>&amp;Rules</source>
        <translation>&amp;Règles</translation>
    </message>
    <message>
        <source>&amp;Opponent</source>
        <translation>&amp;Adversaire</translation>
    </message>
    <message>
        <source>&amp;Strategy</source>
        <translation>&amp;Stratégie</translation>
    </message>
    <message>
        <source>&amp;Backgammon</source>
        <translation>&amp;Backgammon</translation>
    </message>
    <message>
        <source>&amp;Lindhaven Klossa</source>
        <translation>Klossa de &amp;Lindhaven</translation>
    </message>
    <message>
        <source>&amp;Dutch Klossa</source>
        <translation>Klossa &amp;néerlandais</translation>
    </message>
    <message>
        <source>&amp;Acey Deucey</source>
        <translation>&amp;Acey Deucey</translation>
    </message>
    <message>
        <source>&amp;Russian Backgammon</source>
        <translation>Backgammon &amp;russe</translation>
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
        <translation>&amp;Plateau</translation>
    </message>
    <message>
        <source>S&amp;tones</source>
        <translation>P&amp;ions</translation>
    </message>
    <message>
        <source>&amp;Felt</source>
        <translation>&amp;Feutre</translation>
    </message>
    <message>
        <source>&amp;Stone</source>
        <translation>&amp;Pierre</translation>
    </message>
    <message>
        <source>&amp;Wood</source>
        <translation>&amp;Bois</translation>
    </message>
    <message>
        <source>So&amp;und</source>
        <translation>So&amp;n</translation>
    </message>
    <message>
        <source>&amp;Effects</source>
        <translation>&amp;Effets</translation>
    </message>
    <message>
        <source>&amp;Speech</source>
        <translation>&amp;Voix</translation>
    </message>
    <message>
        <source>&amp;Music</source>
        <translation>&amp;Musique</translation>
    </message>
    <message>
        <source>Row &amp;numbers</source>
        <translation>Numér&amp;os des rangées</translation>
    </message>
    <message>
        <source>&amp;Pass When No Move</source>
        <translation>Passer &amp;quand aucun coup n&apos;est possible</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Aide</translation>
    </message>
    <message>
        <source>&amp;Manual</source>
        <translation>&amp;Manuel</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>À &amp;propos</translation>
    </message>
    <message>
        <source>&amp;New Game</source>
        <translation>&amp;Nouvelle partie</translation>
    </message>
    <message>
        <source>&amp;Change Turn</source>
        <translation>&amp;Passer la main</translation>
    </message>
    <message>
        <source>Best &amp;Turn</source>
        <translation>Meilleur &amp;tour</translation>
    </message>
    <message>
        <source>Best &amp;Move</source>
        <translation>Meilleur &amp;coup</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>Ann&amp;uler</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Rétablir</translation>
    </message>
    <message>
        <source>Choose your double: click a die or press 1 to 6</source>
        <translation>Choisissez votre double : cliquez sur un dé ou tapez 1 à 6</translation>
    </message>
    <message>
        <source>Neither side can ever move again: fewer pips to go wins</source>
        <translation>Plus personne ne peut jouer : le moins de points à parcourir gagne</translation>
    </message>
</context>
<context>
    <name>klossa::Words</name>
    <message>
        <source>Free software (GNU GPL 3 or later): run, share and change it under the same terms.</source>
        <translation>Logiciel libre (GNU GPL 3 ou ultérieure) : utilisez-le, partagez-le et modifiez-le aux mêmes conditions.</translation>
    </message>
    <message>
        <source>About</source>
        <translation>À propos de Klossa Medley</translation>
    </message>
    <message>
        <source>v0.42, released: August 9th 1996</source>
        <translation>v0.42, parue le 9 août 1996</translation>
    </message>
    <message>
        <source>Best Move hints, a winner&apos;s banner with the score, Tamsa&apos;s voice and the Wood look</source>
        <translation>Conseils « Meilleur coup », bannière du vainqueur avec le score, la voix de Tamsa et l&apos;aspect bois</translation>
    </message>
    <message>
        <source>Made by</source>
        <translation>Réalisé par</translation>
    </message>
    <message>
        <source>the Klossa Medley developers</source>
        <translation>les développeurs de Klossa Medley</translation>
    </message>
    <message>
        <source>Read the manual:</source>
        <translation>Lire le manuel :</translation>
    </message>
    <message>
        <source>Help → Manual</source>
        <translation>Aide → Manuel</translation>
    </message>
    <message>
        <source>Ideas and fault reports, with what klossa --version says:</source>
        <translation>Idées et rapports d&apos;erreur, avec ce qu&apos;affiche klossa --version :</translation>
    </message>
    <message>
        <source>Files on this computer:</source>
        <translation>Fichiers sur cet ordinateur :</translation>
    </message>
    <message>
        <source>Settings: %1</source>
        <translation>Réglages : %1</translation>
    </message>
    <message>
        <source>Data: %1</source>
        <translation>Données : %1</translation>
    </message>
    <message>
        <source>Manual: %1</source>
        <translation>Manuel : %1</translation>
    </message>
    <message>
        <source>Program: %1</source>
        <translation>Programme : %1</translation>
    </message>
    <message>
        <source>These settings in %1 are not ones the game can use, so each takes its default:</source>
        <translation>Ces réglages de %1 ne sont pas utilisables par le jeu ; chacun reprend sa valeur par défaut :</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>Menus</source>
        <translation>Menus</translation>
    </message>
    <message>
        <source>The rule settings in %1 cannot be read (%2), so the game plays with the default rules this time.</source>
        <translation>Les réglages des règles de %1 ne peuvent pas être lus (%2) ; le jeu utilise cette fois les règles par défaut.</translation>
    </message>
    <message>
        <source>The file is left as it is: nothing of this run is saved to it.</source>
        <translation>Le fichier reste tel quel : rien de cette session n&apos;y est enregistré.</translation>
    </message>
    <message>
        <source>Marit cannot play in this run, so she is left out of the Opponent menu: the files of her strategies are missing or damaged:</source>
        <translation>Marit ne peut pas jouer cette fois et n&apos;apparaît donc pas dans le menu Adversaire : les fichiers de ses stratégies manquent ou sont endommagés :</translation>
    </message>
    <message>
        <source>They were looked for in %1. Korvel and Tamsa play as ever.</source>
        <translation>Ils ont été cherchés dans %1. Korvel et Tamsa jouent comme d&apos;habitude.</translation>
    </message>
    <message>
        <source>Some of the game&apos;s pictures are missing or damaged, so plain ones are drawn in their place:</source>
        <translation>Certaines images du jeu manquent ou sont endommagées ; des images simples sont dessinées à leur place :</translation>
    </message>
    <message>
        <source>They were looked for in %1.</source>
        <translation>Elles ont été cherchées dans %1.</translation>
    </message>
    <message>
        <source>The rule settings cannot be saved to %1: %2.</source>
        <translation>Les réglages des règles ne peuvent pas être enregistrés dans %1 : %2.</translation>
    </message>
    <message>
        <source>Nothing of this run was saved; the next start has the settings of before.</source>
        <translation>Rien de cette session n&apos;a été enregistré ; au prochain lancement, les réglages d&apos;avant restent en vigueur.</translation>
    </message>
    <message>
        <source>Klossa Medley manual</source>
        <translation>Manuel de Klossa Medley</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Manuel</translation>
    </message>
    <message>
        <source>The manual klossa.html is not in %1.</source>
        <translation>Le manuel klossa.html n&apos;est pas dans %1.</translation>
    </message>
    <message>
        <source>Start a new game? The game in progress will be lost.</source>
        <translation>Commencer une nouvelle partie ? La partie en cours sera perdue.</translation>
    </message>
    <message>
        <source>New Game</source>
        <translation>Nouvelle partie</translation>
    </message>
    <message>
        <source>Rules</source>
        <translation>Règles</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Your turn: double %1, no moves left</source>
        <translation>À vous : double %1, plus aucun coup</translation>
    </message>
    <message numerus="yes">
        <source>Your turn: double %1, %n move left</source>
        <translation>
            <numerusform>À vous : double %1, encore %n coup</numerusform>
            <numerusform>À vous : double %1, encore %n coups</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Your turn: double %1, %n moves left</source>
        <translation>
            <numerusform>À vous : double %1, encore %n coup</numerusform>
            <numerusform>À vous : double %1, encore %n coups</numerusform>
        </translation>
    </message>
    <message>
        <source>Your turn: %1 and %2, no moves left</source>
        <translation>À vous : %1 et %2, plus aucun coup</translation>
    </message>
    <message numerus="yes">
        <source>Your turn: %1 and %2, %n move left</source>
        <translation>
            <numerusform>À vous : %1 et %2, encore %n coup</numerusform>
            <numerusform>À vous : %1 et %2, encore %n coups</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Your turn: %1 and %2, %n moves left</source>
        <translation>
            <numerusform>À vous : %1 et %2, encore %n coup</numerusform>
            <numerusform>À vous : %1 et %2, encore %n coups</numerusform>
        </translation>
    </message>
    <message>
        <source>You have won: New Game to play again</source>
        <translation>Vous avez gagné : « Nouvelle partie » pour rejouer</translation>
    </message>
    <message>
        <source>%1 has won: New Game to play again</source>
        <translation>%1 a gagné : « Nouvelle partie » pour rejouer</translation>
    </message>
    <message>
        <source>%1 is playing your leftover moves</source>
        <translation>%1 joue vos coups restants</translation>
    </message>
    <message>
        <source>%1 is playing</source>
        <translation>%1 joue</translation>
    </message>
    <message>
        <source>New Game to start</source>
        <translation>« Nouvelle partie » pour commencer</translation>
    </message>
    <message>
        <source>%1&apos;s leftover moves: none left</source>
        <translation>Coups restants de %1 : plus aucun</translation>
    </message>
    <message numerus="yes">
        <source>%1&apos;s leftover moves: %n to play</source>
        <translation>
            <numerusform>Coups restants de %1 : encore %n à jouer</numerusform>
            <numerusform>Coups restants de %1 : encore %n à jouer</numerusform>
        </translation>
    </message>
    <message>
        <source>Your turn: choose your double</source>
        <translation>À vous : choisissez votre double</translation>
    </message>
    <message>
        <source>Your turn</source>
        <translation>À vous</translation>
    </message>
    <message>
        <source>Pips: you %1, %2 %3</source>
        <translation>Points : vous %1, %2 %3</translation>
    </message>
    <message>
        <source>Human %1 : %2 %3</source>
        <translation>Vous %1 : %2 %3</translation>
    </message>
    <message>
        <source>Game status</source>
        <translation>État de la partie</translation>
    </message>
    <message>
        <source>the place this copy of the game came from</source>
        <translation>l&apos;endroit d&apos;où vient cette copie du jeu</translation>
    </message>
    <message>
        <source>Choosing the double: %1. Enter takes it, or press 1 to 6</source>
        <translation>Choix du double : %1. Entrée le prend, ou tapez 1 à 6</translation>
    </message>
    <message>
        <source>Board</source>
        <translation>Plateau</translation>
    </message>
    <message>
        <source>your in-box</source>
        <translation>votre entrée</translation>
    </message>
    <message>
        <source>your out-box</source>
        <translation>votre sortie</translation>
    </message>
    <message>
        <source>your row %1</source>
        <translation>votre rangée %1</translation>
    </message>
    <message>
        <source>none of your stones</source>
        <translation>aucun de vos pions</translation>
    </message>
    <message>
        <source>%1 of your stones</source>
        <translation>%1 de vos pions</translation>
    </message>
    <message>
        <source>none of the computer&apos;s</source>
        <translation>aucun de l&apos;ordinateur</translation>
    </message>
    <message>
        <source>%1 of the computer&apos;s</source>
        <translation>%1 de l&apos;ordinateur</translation>
    </message>
    <message>
        <source>(%1 on the bar)</source>
        <translation>(%1 sur la barre)</translation>
    </message>
    <message>
        <source>your stone pinned</source>
        <translation>votre pion bloqué</translation>
    </message>
    <message>
        <source>the computer&apos;s stone pinned</source>
        <translation>le pion de l&apos;ordinateur bloqué</translation>
    </message>
    <message>
        <source>Dice thrown: %1 and %2</source>
        <translation>Dés tirés : %1 et %2</translation>
    </message>
    <message>
        <source>Double chosen: %1</source>
        <translation>Double choisi : %1</translation>
    </message>
    <message>
        <source>No moves left to play</source>
        <translation>Plus aucun coup à jouer</translation>
    </message>
    <message>
        <source>Moves still to play: %1</source>
        <translation>Coups encore à jouer : %1</translation>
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
        <translation>Touches sur le plateau :
Droite ou Bas : la place suivante ; Gauche ou Haut : la précédente
Page suivante, Page précédente, Origine, Fin : vos places avec un pion à prendre
Entrée ou Espace : prendre le pion du dessus, puis déplacer la cible avec les flèches
(Page suivante, Page précédente, Origine, Fin : les places où il peut aller)
Entrée ou Espace à nouveau : poser le pion là ; Échap : le remettre
1 à 6 : le double à jouer après un 1 et un 2, quand c&apos;est à vous de le choisir
F10 : les menus ; Alt+O Options, Alt+H Aide, Alt+N Nouvelle partie</translation>
    </message>
    <message>
        <source>Manual text</source>
        <translation>Texte du manuel</translation>
    </message>
    <message>
        <source>from the bar to %1</source>
        <translation>de la barre à %1</translation>
    </message>
    <message>
        <source>from the in-box to the out-box</source>
        <translation>de l&apos;entrée à la sortie</translation>
    </message>
    <message>
        <source>%1 to the out-box</source>
        <translation>de %1 à la sortie</translation>
    </message>
    <message>
        <source>from the in-box to %1</source>
        <translation>de l&apos;entrée à %1</translation>
    </message>
    <message>
        <source>%1 to %2</source>
        <translation>de %1 à %2</translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <translation>%1 et %2</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>%1 could not move.</source>
        <translation>%1 n&apos;a pas pu jouer.</translation>
    </message>
    <message>
        <source>%1 played %2.</source>
        <translation>%1 a joué %2.</translation>
    </message>
    <message>
        <source>%1 played %2, and took your stone on %3.</source>
        <translation>%1 a joué %2 et a pris votre pion sur %3.</translation>
    </message>
    <message>
        <source>%1 played %2, and took your stones on %3.</source>
        <translation>%1 a joué %2 et a pris vos pions sur %3.</translation>
    </message>
    <message>
        <source>%1 played %2, and pinned your stone on %3.</source>
        <translation>%1 a joué %2 et a bloqué votre pion sur %3.</translation>
    </message>
    <message>
        <source>%1 played %2, and pinned your stones on %3.</source>
        <translation>%1 a joué %2 et a bloqué vos pions sur %3.</translation>
    </message>
    <message>
        <source>%1 chose the double %2 but could not play it.</source>
        <translation>%1 a choisi le double %2 mais n&apos;a pas pu le jouer.</translation>
    </message>
    <message>
        <source>%1 chose the double %2 and played %3.</source>
        <translation>%1 a choisi le double %2 et a joué %3.</translation>
    </message>
    <message>
        <source>%1 chose the double %2 and played %3, and took your stone on %4.</source>
        <translation>%1 a choisi le double %2, a joué %3 et a pris votre pion sur %4.</translation>
    </message>
    <message>
        <source>%1 chose the double %2 and played %3, and took your stones on %4.</source>
        <translation>%1 a choisi le double %2, a joué %3 et a pris vos pions sur %4.</translation>
    </message>
    <message>
        <source>%1 chose the double %2 and played %3, and pinned your stone on %4.</source>
        <translation>%1 a choisi le double %2, a joué %3 et a bloqué votre pion sur %4.</translation>
    </message>
    <message>
        <source>%1 chose the double %2 and played %3, and pinned your stones on %4.</source>
        <translation>%1 a choisi le double %2, a joué %3 et a bloqué vos pions sur %4.</translation>
    </message>
    <message>
        <source>%1 could not play your leftover moves.</source>
        <translation>%1 n&apos;a pas pu jouer vos coups restants.</translation>
    </message>
    <message>
        <source>%1 played your leftover moves: %2.</source>
        <translation>%1 a joué vos coups restants : %2.</translation>
    </message>
    <message>
        <source>%1 played your leftover moves: %2, and took your stone on %3.</source>
        <translation>%1 a joué vos coups restants : %2, et a pris votre pion sur %3.</translation>
    </message>
    <message>
        <source>%1 played your leftover moves: %2, and took your stones on %3.</source>
        <translation>%1 a joué vos coups restants : %2, et a pris vos pions sur %3.</translation>
    </message>
    <message>
        <source>%1 played your leftover moves: %2, and pinned your stone on %3.</source>
        <translation>%1 a joué vos coups restants : %2, et a bloqué votre pion sur %3.</translation>
    </message>
    <message>
        <source>%1 played your leftover moves: %2, and pinned your stones on %3.</source>
        <translation>%1 a joué vos coups restants : %2, et a bloqué vos pions sur %3.</translation>
    </message>
    <message>
        <source>Carrying a stone from %1 to %2</source>
        <translation>Un pion porté de %1 vers %2</translation>
    </message>
</context>
</TS>
