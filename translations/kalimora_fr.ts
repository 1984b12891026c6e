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
    <name>QGuiApplication</name>
    <message>
        <source>QT_LAYOUT_DIRECTION</source>
        <translation>LTR</translation>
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
