<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="en">
<context>
    <name>Application</name>
    <message>
        <source>Unknown error.</source>
        <translation>Erreur inconnue.</translation>
    </message>
</context>
<context>
    <name>ProposalList</name>
    <message>
        <source>Proposals</source>
        <translation>Propositions</translation>
    </message>
    <message>
        <source>Down and Up choose a proposal, Enter writes it, Escape closes the list</source>
        <translation>Bas et Haut choisissent une proposition, Entrée l&apos;écrit, Échap ferme la liste</translation>
    </message>
</context>
<context>
    <name>QGuiApplication</name>
    <message>
        <source>QT_LAYOUT_DIRECTION</source>
        <translation>LTR</translation>
    </message>
</context>
<context>
    <name>SpellMarks</name>
    <message>
        <source>No Arabic dictionary found</source>
        <translation>Aucun dictionnaire arabe trouvé</translation>
    </message>
    <message>
        <source>Underline unknown Arabic words</source>
        <translation>Souligner les mots arabes inconnus</translation>
    </message>
    <message>
        <source>Looking for proposals…</source>
        <translation>Recherche de propositions…</translation>
    </message>
</context>
<context>
    <name>TAboutBox</name>
    <message>
        <source>No copyright notice</source>
        <translation>Aucune mention de droit d&apos;auteur</translation>
    </message>
    <message>
        <source>Opens the maker&apos;s Arabic keyboard page in the browser</source>
        <translation>Ouvre dans le navigateur la page du clavier arabe de l&apos;auteur</translation>
    </message>
    <message>
        <source>Emblem</source>
        <translation>Emblème</translation>
    </message>
</context>
<context>
    <name>TfrmMain</name>
    <message>
        <source>Text</source>
        <translation>Texte</translation>
    </message>
    <message>
        <source>Text view</source>
        <translation>Vue du texte</translation>
    </message>
    <message>
        <source>Vertical scroll bar</source>
        <translation>Barre de défilement verticale</translation>
    </message>
    <message>
        <source>Horizontal scroll bar</source>
        <translation>Barre de défilement horizontale</translation>
    </message>
    <message>
        <source>Text and translation</source>
        <translation>Texte et traduction</translation>
    </message>
    <message>
        <source>Translation</source>
        <translation>Traduction</translation>
    </message>
    <message>
        <source>Translate from Arabic into</source>
        <translation>Traduire de l&apos;arabe en</translation>
    </message>
    <message>
        <source>Re3vuzi and the maker&apos;s pages</source>
        <extracomment>Re3vuzi is the name of the transliteration mode, kept as it is.</extracomment>
        <translation>Re3vuzi et les pages de l&apos;auteur</translation>
    </message>
    <message>
        <source>Support the maker</source>
        <translation>Soutenir l&apos;auteur</translation>
    </message>
    <message>
        <source>Download page</source>
        <translation>Page de téléchargement</translation>
    </message>
    <message>
        <source>Keyboard and search</source>
        <translation>Clavier et recherche</translation>
    </message>
    <message>
        <source>Arabic keyboard</source>
        <translation>Clavier arabe</translation>
    </message>
    <message>
        <source>Google search</source>
        <translation>Recherche Google</translation>
    </message>
    <message>
        <source>More services</source>
        <translation>Autres services</translation>
    </message>
    <message>
        <source>Facebook, YouTube, Google</source>
        <translation>Facebook, YouTube, Google</translation>
    </message>
    <message>
        <source>Re3vuzi on: Latin letters become Arabic letters</source>
        <translation>Re3vuzi activé : les lettres latines deviennent des lettres arabes</translation>
    </message>
    <message>
        <source>Re3vuzi off: letters are written as typed</source>
        <translation>Re3vuzi désactivé : les lettres s&apos;écrivent telles qu&apos;elles sont tapées</translation>
    </message>
    <message>
        <source>Translate into %1</source>
        <extracomment>%1 is the name of a language, as &quot;Hindi&quot;.</extracomment>
        <translation>Traduire en %1</translation>
    </message>
    <message>
        <source>The text is too long to send to this service. Shorten it and try again.</source>
        <translation>Le texte est trop long pour être envoyé à ce service. Raccourcissez-le et réessayez.</translation>
    </message>
</context>
<context>
    <name>WordProposals</name>
    <message>
        <source>Show proposals while typing</source>
        <translation>Proposer des mots pendant la saisie</translation>
    </message>
    <message>
        <source>Replace a word by its first proposal on Space</source>
        <translation>Remplacer le mot par la première proposition avec Espace</translation>
    </message>
</context>
<context>
    <name>display</name>
    <message>
        <source>an X display (DISPLAY is not set)</source>
        <translation>un affichage X (DISPLAY n&apos;est pas défini)</translation>
    </message>
    <message>
        <source>the X display &quot;%1&quot;</source>
        <translation>l&apos;affichage X « %1 »</translation>
    </message>
    <message>
        <source>the Wayland display &quot;wayland-0&quot; (WAYLAND_DISPLAY is not set)</source>
        <translation>l&apos;affichage Wayland « wayland-0 » (WAYLAND_DISPLAY n&apos;est pas défini)</translation>
    </message>
    <message>
        <source>the Wayland display &quot;%1&quot;</source>
        <translation>l&apos;affichage Wayland « %1 »</translation>
    </message>
    <message>
        <source>%1 or to %2</source>
        <extracomment>Joins the displays tried, each with its article: &quot;the Wayland display &quot;wayland-0&quot; or to the X display &quot;:1&quot;&quot;.</extracomment>
        <translation>%1 ni à %2</translation>
    </message>
    <message>
        <source>cannot connect to %1</source>
        <translation>impossible de se connecter à %1</translation>
    </message>
</context>
<context>
    <name>keyboard</name>
    <message>
        <source>copy</source>
        <translation>copier</translation>
    </message>
    <message>
        <source>clear</source>
        <translation>effacer</translation>
    </message>
    <message>
        <source>space</source>
        <translation>espace</translation>
    </message>
    <message>
        <source>dad</source>
        <translation>dad</translation>
    </message>
    <message>
        <source>sad</source>
        <translation>sad</translation>
    </message>
    <message>
        <source>sheen</source>
        <translation>chine</translation>
    </message>
    <message>
        <source>seen</source>
        <translation>sine</translation>
    </message>
    <message>
        <source>zain</source>
        <translation>zay</translation>
    </message>
    <message>
        <source>reh</source>
        <translation>ra</translation>
    </message>
    <message>
        <source>thal</source>
        <translation>dhal</translation>
    </message>
    <message>
        <source>dal</source>
        <translation>dal</translation>
    </message>
    <message>
        <source>khah</source>
        <translation>kha</translation>
    </message>
    <message>
        <source>hah</source>
        <translation>ha emphatique</translation>
    </message>
    <message>
        <source>jeem</source>
        <translation>djim</translation>
    </message>
    <message>
        <source>theh</source>
        <translation>tha</translation>
    </message>
    <message>
        <source>teh</source>
        <translation>ta</translation>
    </message>
    <message>
        <source>beh</source>
        <translation>ba</translation>
    </message>
    <message>
        <source>alef</source>
        <translation>alif</translation>
    </message>
    <message>
        <source>hamza</source>
        <translation>hamza</translation>
    </message>
    <message>
        <source>yeh</source>
        <translation>ya</translation>
    </message>
    <message>
        <source>waw</source>
        <translation>waw</translation>
    </message>
    <message>
        <source>heh</source>
        <translation>ha</translation>
    </message>
    <message>
        <source>noon</source>
        <translation>noun</translation>
    </message>
    <message>
        <source>meem</source>
        <translation>mim</translation>
    </message>
    <message>
        <source>lam</source>
        <translation>lam</translation>
    </message>
    <message>
        <source>kaf</source>
        <translation>kaf</translation>
    </message>
    <message>
        <source>qaf</source>
        <translation>qaf</translation>
    </message>
    <message>
        <source>feh</source>
        <translation>fa</translation>
    </message>
    <message>
        <source>ghain</source>
        <translation>ghayn</translation>
    </message>
    <message>
        <source>ain</source>
        <translation>ayn</translation>
    </message>
    <message>
        <source>zah</source>
        <translation>za emphatique</translation>
    </message>
    <message>
        <source>tah</source>
        <translation>ta emphatique</translation>
    </message>
    <message>
        <source>alef maksura</source>
        <translation>alif maqsoura</translation>
    </message>
    <message>
        <source>yeh with hamza above</source>
        <translation>ya surmonté d&apos;une hamza</translation>
    </message>
    <message>
        <source>waw with hamza above</source>
        <translation>waw surmonté d&apos;une hamza</translation>
    </message>
    <message>
        <source>teh marbuta</source>
        <translation>ta marbouta</translation>
    </message>
    <message>
        <source>alef with hamza below</source>
        <translation>alif souscrit d&apos;une hamza</translation>
    </message>
    <message>
        <source>alef with hamza above</source>
        <translation>alif surmonté d&apos;une hamza</translation>
    </message>
    <message>
        <source>alef with madda above</source>
        <translation>alif madda</translation>
    </message>
    <message>
        <source>fatha</source>
        <translation>fatha</translation>
    </message>
    <message>
        <source>fathatan</source>
        <translation>fathatane</translation>
    </message>
    <message>
        <source>damma</source>
        <translation>damma</translation>
    </message>
    <message>
        <source>dammatan</source>
        <translation>dammatane</translation>
    </message>
    <message>
        <source>shadda</source>
        <translation>chadda</translation>
    </message>
    <message>
        <source>sukun</source>
        <translation>soukoun</translation>
    </message>
    <message>
        <source>kasra</source>
        <translation>kasra</translation>
    </message>
    <message>
        <source>kasratan</source>
        <translation>kasratane</translation>
    </message>
    <message>
        <source>question mark</source>
        <translation>point d&apos;interrogation</translation>
    </message>
    <message>
        <source>semicolon</source>
        <translation>point-virgule</translation>
    </message>
    <message>
        <source>comma</source>
        <translation>virgule</translation>
    </message>
    <message>
        <source>tatweel</source>
        <translation>tatwil</translation>
    </message>
    <message>
        <source>zero</source>
        <translation>zéro</translation>
    </message>
    <message>
        <source>one</source>
        <translation>un</translation>
    </message>
    <message>
        <source>two</source>
        <translation>deux</translation>
    </message>
    <message>
        <source>three</source>
        <translation>trois</translation>
    </message>
    <message>
        <source>four</source>
        <translation>quatre</translation>
    </message>
    <message>
        <source>five</source>
        <translation>cinq</translation>
    </message>
    <message>
        <source>six</source>
        <translation>six</translation>
    </message>
    <message>
        <source>seven</source>
        <translation>sept</translation>
    </message>
    <message>
        <source>eight</source>
        <translation>huit</translation>
    </message>
    <message>
        <source>nine</source>
        <translation>neuf</translation>
    </message>
    <message>
        <source>thousands separator</source>
        <translation>séparateur des milliers</translation>
    </message>
    <message>
        <source>decimal separator</source>
        <translation>séparateur décimal</translation>
    </message>
    <message>
        <source>percent sign</source>
        <translation>signe pour cent</translation>
    </message>
</context>
<context>
    <name>lookup</name>
    <message>
        <source>Hindi</source>
        <translation>hindi</translation>
    </message>
    <message>
        <source>Persian</source>
        <translation>persan</translation>
    </message>
    <message>
        <source>Turkish</source>
        <translation>turc</translation>
    </message>
    <message>
        <source>Russian</source>
        <translation>russe</translation>
    </message>
    <message>
        <source>Portuguese</source>
        <translation>portugais</translation>
    </message>
    <message>
        <source>German</source>
        <translation>allemand</translation>
    </message>
    <message>
        <source>Italian</source>
        <translation>italien</translation>
    </message>
    <message>
        <source>Spanish</source>
        <translation>espagnol</translation>
    </message>
    <message>
        <source>English</source>
        <translation>anglais</translation>
    </message>
    <message>
        <source>French</source>
        <translation>français</translation>
    </message>
    <message>
        <source>web: Bing</source>
        <translation>Web : Bing</translation>
    </message>
    <message>
        <source>web: Yahoo</source>
        <translation>Web : Yahoo</translation>
    </message>
    <message>
        <source>web: Wikipedia</source>
        <translation>Web : Wikipédia</translation>
    </message>
    <message>
        <source>web: Google</source>
        <translation>Web : Google</translation>
    </message>
    <message>
        <source>video: Dailymotion</source>
        <translation>Vidéo : Dailymotion</translation>
    </message>
    <message>
        <source>video: YouTube</source>
        <translation>Vidéo : YouTube</translation>
    </message>
    <message>
        <source>images: Bing</source>
        <translation>Images : Bing</translation>
    </message>
    <message>
        <source>images: Yahoo</source>
        <translation>Images : Yahoo</translation>
    </message>
    <message>
        <source>images: Flickr</source>
        <translation>Images : Flickr</translation>
    </message>
    <message>
        <source>Facebook</source>
        <translation>Facebook</translation>
    </message>
    <message>
        <source>YouTube</source>
        <translation>YouTube</translation>
    </message>
    <message>
        <source>Google</source>
        <translation>Google</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>the folder hunspell beside kalimora.exe</source>
        <translation>le dossier hunspell à côté de kalimora.exe</translation>
    </message>
    <message>
        <source>Kalimora arabe %1: write Arabic without an Arabic keyboard layout
Usage: kalimora [--help] [--version]

Type Latin letters, or click the on-screen keys, then copy the text
or send it to a search or translation service.

  --help     show this help and exit
  --version  show the program&apos;s version and exit

Environment:
  KALIMORA_DICTIONARY_DIR  folder of the Hunspell dictionary ar.aff and ar.dic
                           that judges Arabic words (default %2)
</source>
        <translation>Kalimora arabe %1 : écrire l&apos;arabe sans clavier arabe
Utilisation : kalimora [--help] [--version]

Tapez des lettres latines ou cliquez sur les touches à l&apos;écran, puis copiez
le texte ou envoyez-le à un service de recherche ou de traduction.

  --help     affiche cette aide et quitte
  --version  affiche la version du programme et quitte

Environnement :
  KALIMORA_DICTIONARY_DIR  dossier du dictionnaire Hunspell ar.aff et ar.dic
                           qui vérifie les mots arabes (par défaut %2)
</translation>
    </message>
</context>
</TS>
