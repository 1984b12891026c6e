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
    <name>ProposalList</name>
    <message>
        <source>Proposals</source>
        <translation>Proposals</translation>
    </message>
    <message>
        <source>Down and Up choose a proposal, Enter writes it, Escape closes the list</source>
        <translation>Down and Up choose a proposal, Enter writes it, Escape closes the list</translation>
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
        <translation>No Arabic dictionary found</translation>
    </message>
    <message>
        <source>Underline unknown Arabic words</source>
        <translation>Underline unknown Arabic words</translation>
    </message>
    <message>
        <source>Looking for proposals…</source>
        <translation>Looking for proposals…</translation>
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
    <message>
        <source>The text is too long to send to this service. Shorten it and try again.</source>
        <translation>The text is too long to send to this service. Shorten it and try again.</translation>
    </message>
</context>
<context>
    <name>WordProposals</name>
    <message>
        <source>Show proposals while typing</source>
        <translation>Show proposals while typing</translation>
    </message>
    <message>
        <source>Replace a word by its first proposal on Space</source>
        <translation>Replace a word by its first proposal on Space</translation>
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
    <name>keyboard</name>
    <message>
        <source>copy</source>
        <translation>copy</translation>
    </message>
    <message>
        <source>clear</source>
        <translation>clear</translation>
    </message>
    <message>
        <source>space</source>
        <translation>space</translation>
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
        <translation>sheen</translation>
    </message>
    <message>
        <source>seen</source>
        <translation>seen</translation>
    </message>
    <message>
        <source>zain</source>
        <translation>zain</translation>
    </message>
    <message>
        <source>reh</source>
        <translation>reh</translation>
    </message>
    <message>
        <source>thal</source>
        <translation>thal</translation>
    </message>
    <message>
        <source>dal</source>
        <translation>dal</translation>
    </message>
    <message>
        <source>khah</source>
        <translation>khah</translation>
    </message>
    <message>
        <source>hah</source>
        <translation>hah</translation>
    </message>
    <message>
        <source>jeem</source>
        <translation>jeem</translation>
    </message>
    <message>
        <source>theh</source>
        <translation>theh</translation>
    </message>
    <message>
        <source>teh</source>
        <translation>teh</translation>
    </message>
    <message>
        <source>beh</source>
        <translation>beh</translation>
    </message>
    <message>
        <source>alef</source>
        <translation>alef</translation>
    </message>
    <message>
        <source>hamza</source>
        <translation>hamza</translation>
    </message>
    <message>
        <source>yeh</source>
        <translation>yeh</translation>
    </message>
    <message>
        <source>waw</source>
        <translation>waw</translation>
    </message>
    <message>
        <source>heh</source>
        <translation>heh</translation>
    </message>
    <message>
        <source>noon</source>
        <translation>noon</translation>
    </message>
    <message>
        <source>meem</source>
        <translation>meem</translation>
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
        <translation>feh</translation>
    </message>
    <message>
        <source>ghain</source>
        <translation>ghain</translation>
    </message>
    <message>
        <source>ain</source>
        <translation>ain</translation>
    </message>
    <message>
        <source>zah</source>
        <translation>zah</translation>
    </message>
    <message>
        <source>tah</source>
        <translation>tah</translation>
    </message>
    <message>
        <source>alef maksura</source>
        <translation>alef maksura</translation>
    </message>
    <message>
        <source>yeh with hamza above</source>
        <translation>yeh with hamza above</translation>
    </message>
    <message>
        <source>waw with hamza above</source>
        <translation>waw with hamza above</translation>
    </message>
    <message>
        <source>teh marbuta</source>
        <translation>teh marbuta</translation>
    </message>
    <message>
        <source>alef with hamza below</source>
        <translation>alef with hamza below</translation>
    </message>
    <message>
        <source>alef with hamza above</source>
        <translation>alef with hamza above</translation>
    </message>
    <message>
        <source>alef with madda above</source>
        <translation>alef with madda above</translation>
    </message>
    <message>
        <source>fatha</source>
        <translation>fatha</translation>
    </message>
    <message>
        <source>fathatan</source>
        <translation>fathatan</translation>
    </message>
    <message>
        <source>damma</source>
        <translation>damma</translation>
    </message>
    <message>
        <source>dammatan</source>
        <translation>dammatan</translation>
    </message>
    <message>
        <source>shadda</source>
        <translation>shadda</translation>
    </message>
    <message>
        <source>sukun</source>
        <translation>sukun</translation>
    </message>
    <message>
        <source>kasra</source>
        <translation>kasra</translation>
    </message>
    <message>
        <source>kasratan</source>
        <translation>kasratan</translation>
    </message>
    <message>
        <source>question mark</source>
        <translation>question mark</translation>
    </message>
    <message>
        <source>semicolon</source>
        <translation>semicolon</translation>
    </message>
    <message>
        <source>comma</source>
        <translation>comma</translation>
    </message>
    <message>
        <source>tatweel</source>
        <translation>tatweel</translation>
    </message>
    <message>
        <source>zero</source>
        <translation>zero</translation>
    </message>
    <message>
        <source>one</source>
        <translation>one</translation>
    </message>
    <message>
        <source>two</source>
        <translation>two</translation>
    </message>
    <message>
        <source>three</source>
        <translation>three</translation>
    </message>
    <message>
        <source>four</source>
        <translation>four</translation>
    </message>
    <message>
        <source>five</source>
        <translation>five</translation>
    </message>
    <message>
        <source>six</source>
        <translation>six</translation>
    </message>
    <message>
        <source>seven</source>
        <translation>seven</translation>
    </message>
    <message>
        <source>eight</source>
        <translation>eight</translation>
    </message>
    <message>
        <source>nine</source>
        <translation>nine</translation>
    </message>
    <message>
        <source>thousands separator</source>
        <translation>thousands separator</translation>
    </message>
    <message>
        <source>decimal separator</source>
        <translation>decimal separator</translation>
    </message>
    <message>
        <source>percent sign</source>
        <translation>percent sign</translation>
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
