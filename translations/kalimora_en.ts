<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="en">
<context>
    <name>Application</name>
    <message>
        <source>Unknown error.</source>
        <translation>Unknown error.</translation>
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
        <translation>No copyright notice</translation>
    </message>
    <message>
        <source>Opens the maker&apos;s Arabic keyboard page in the browser</source>
        <translation>Opens the maker&apos;s Arabic keyboard page in the browser</translation>
    </message>
    <message>
        <source>Emblem</source>
        <translation>Emblem</translation>
    </message>
</context>
<context>
    <name>TfrmMain</name>
    <message>
        <source>Text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Text view</source>
        <translation>Text view</translation>
    </message>
    <message>
        <source>Vertical scroll bar</source>
        <translation>Vertical scroll bar</translation>
    </message>
    <message>
        <source>Horizontal scroll bar</source>
        <translation>Horizontal scroll bar</translation>
    </message>
    <message>
        <source>Text and translation</source>
        <translation>Text and translation</translation>
    </message>
    <message>
        <source>Translation</source>
        <translation>Translation</translation>
    </message>
    <message>
        <source>Translate from Arabic into</source>
        <translation>Translate from Arabic into</translation>
    </message>
    <message>
        <source>Re3vuzi and the maker&apos;s pages</source>
        <extracomment>Re3vuzi is the name of the transliteration mode, kept as it is.</extracomment>
        <translation>Re3vuzi and the maker&apos;s pages</translation>
    </message>
    <message>
        <source>Support the maker</source>
        <translation>Support the maker</translation>
    </message>
    <message>
        <source>Download page</source>
        <translation>Download page</translation>
    </message>
    <message>
        <source>Keyboard and search</source>
        <translation>Keyboard and search</translation>
    </message>
    <message>
        <source>Arabic keyboard</source>
        <translation>Arabic keyboard</translation>
    </message>
    <message>
        <source>Google search</source>
        <translation>Google search</translation>
    </message>
    <message>
        <source>More services</source>
        <translation>More services</translation>
    </message>
    <message>
        <source>Facebook, YouTube, Google</source>
        <translation>Facebook, YouTube, Google</translation>
    </message>
    <message>
        <source>Re3vuzi on: Latin letters become Arabic letters</source>
        <translation>Re3vuzi on: Latin letters become Arabic letters</translation>
    </message>
    <message>
        <source>Re3vuzi off: letters are written as typed</source>
        <translation>Re3vuzi off: letters are written as typed</translation>
    </message>
    <message>
        <source>Translate into %1</source>
        <extracomment>%1 is the name of a language, as &quot;Hindi&quot;.</extracomment>
        <translation>Translate into %1</translation>
    </message>
</context>
<context>
    <name>display</name>
    <message>
        <source>an X display (DISPLAY is not set)</source>
        <translation>an X display (DISPLAY is not set)</translation>
    </message>
    <message>
        <source>the X display &quot;%1&quot;</source>
        <translation>the X display &quot;%1&quot;</translation>
    </message>
    <message>
        <source>the Wayland display &quot;wayland-0&quot; (WAYLAND_DISPLAY is not set)</source>
        <translation>the Wayland display &quot;wayland-0&quot; (WAYLAND_DISPLAY is not set)</translation>
    </message>
    <message>
        <source>the Wayland display &quot;%1&quot;</source>
        <translation>the Wayland display &quot;%1&quot;</translation>
    </message>
    <message>
        <source>%1 or to %2</source>
        <extracomment>Joins the displays tried, each with its article: &quot;the Wayland display &quot;wayland-0&quot; or to the X display &quot;:1&quot;&quot;.</extracomment>
        <translation>%1 or to %2</translation>
    </message>
    <message>
        <source>cannot connect to %1</source>
        <translation>cannot connect to %1</translation>
    </message>
</context>
<context>
    <name>lookup</name>
    <message>
        <source>Hindi</source>
        <translation>Hindi</translation>
    </message>
    <message>
        <source>Persian</source>
        <translation>Persian</translation>
    </message>
    <message>
        <source>Turkish</source>
        <translation>Turkish</translation>
    </message>
    <message>
        <source>Russian</source>
        <translation>Russian</translation>
    </message>
    <message>
        <source>Portuguese</source>
        <translation>Portuguese</translation>
    </message>
    <message>
        <source>German</source>
        <translation>German</translation>
    </message>
    <message>
        <source>Italian</source>
        <translation>Italian</translation>
    </message>
    <message>
        <source>Spanish</source>
        <translation>Spanish</translation>
    </message>
    <message>
        <source>English</source>
        <translation>English</translation>
    </message>
    <message>
        <source>French</source>
        <translation>French</translation>
    </message>
    <message>
        <source>web: Bing</source>
        <translation>web: Bing</translation>
    </message>
    <message>
        <source>web: Yahoo</source>
        <translation>web: Yahoo</translation>
    </message>
    <message>
        <source>web: Wikipedia</source>
        <translation>web: Wikipedia</translation>
    </message>
    <message>
        <source>web: Google</source>
        <translation>web: Google</translation>
    </message>
    <message>
        <source>video: Dailymotion</source>
        <translation>video: Dailymotion</translation>
    </message>
    <message>
        <source>video: YouTube</source>
        <translation>video: YouTube</translation>
    </message>
    <message>
        <source>images: Bing</source>
        <translation>images: Bing</translation>
    </message>
    <message>
        <source>images: Yahoo</source>
        <translation>images: Yahoo</translation>
    </message>
    <message>
        <source>images: Flickr</source>
        <translation>images: Flickr</translation>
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
        <translation>the folder hunspell beside kalimora.exe</translation>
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
        <translation>Kalimora arabe %1: write Arabic without an Arabic keyboard layout
Usage: kalimora [--help] [--version]

Type Latin letters, or click the on-screen keys, then copy the text
or send it to a search or translation service.

  --help     show this help and exit
  --version  show the program&apos;s version and exit

Environment:
  KALIMORA_DICTIONARY_DIR  folder of the Hunspell dictionary ar.aff and ar.dic
                           that judges Arabic words (default %2)
</translation>
    </message>
</context>
</TS>
