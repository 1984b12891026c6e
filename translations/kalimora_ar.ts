<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ar" sourcelanguage="en">
<context>
    <name>Application</name>
    <message>
        <source>Unknown error.</source>
        <translation>خطأ غير معروف.</translation>
    </message>
</context>
<context>
    <name>QGuiApplication</name>
    <message>
        <source>QT_LAYOUT_DIRECTION</source>
        <translation>RTL</translation>
    </message>
</context>
<context>
    <name>TAboutBox</name>
    <message>
        <source>No copyright notice</source>
        <translation>لا يوجد إشعار بحقوق النشر</translation>
    </message>
    <message>
        <source>Opens the maker&apos;s Arabic keyboard page in the browser</source>
        <translation>يفتح في المتصفح صفحة لوحة المفاتيح العربية على موقع المطوّر</translation>
    </message>
    <message>
        <source>Emblem</source>
        <translation>الشعار</translation>
    </message>
</context>
<context>
    <name>TfrmMain</name>
    <message>
        <source>Text</source>
        <translation>النص</translation>
    </message>
    <message>
        <source>Text view</source>
        <translation>عرض النص</translation>
    </message>
    <message>
        <source>Vertical scroll bar</source>
        <translation>شريط التمرير العمودي</translation>
    </message>
    <message>
        <source>Horizontal scroll bar</source>
        <translation>شريط التمرير الأفقي</translation>
    </message>
    <message>
        <source>Text and translation</source>
        <translation>النص والترجمة</translation>
    </message>
    <message>
        <source>Translation</source>
        <translation>الترجمة</translation>
    </message>
    <message>
        <source>Translate from Arabic into</source>
        <translation>ترجمة من العربية إلى</translation>
    </message>
    <message>
        <source>Re3vuzi and the maker&apos;s pages</source>
        <extracomment>Re3vuzi is the name of the transliteration mode, kept as it is.</extracomment>
        <translation>Re3vuzi وصفحات المطوّر</translation>
    </message>
    <message>
        <source>Support the maker</source>
        <translation>ادعم المطوّر</translation>
    </message>
    <message>
        <source>Download page</source>
        <translation>صفحة التنزيل</translation>
    </message>
    <message>
        <source>Keyboard and search</source>
        <translation>لوحة المفاتيح والبحث</translation>
    </message>
    <message>
        <source>Arabic keyboard</source>
        <translation>لوحة المفاتيح العربية</translation>
    </message>
    <message>
        <source>Google search</source>
        <translation>البحث في Google</translation>
    </message>
    <message>
        <source>More services</source>
        <translation>خدمات أخرى</translation>
    </message>
    <message>
        <source>Facebook, YouTube, Google</source>
        <translation>Facebook وYouTube وGoogle</translation>
    </message>
    <message>
        <source>Re3vuzi on: Latin letters become Arabic letters</source>
        <translation>Re3vuzi مشغّل: تتحول الحروف اللاتينية إلى حروف عربية</translation>
    </message>
    <message>
        <source>Re3vuzi off: letters are written as typed</source>
        <translation>Re3vuzi غير مشغّل: تُكتب الحروف كما تُطبع</translation>
    </message>
    <message>
        <source>Translate into %1</source>
        <extracomment>%1 is the name of a language, as &quot;Hindi&quot;.</extracomment>
        <translation>ترجمة إلى %1</translation>
    </message>
</context>
<context>
    <name>display</name>
    <message>
        <source>an X display (DISPLAY is not set)</source>
        <translation>خادم عرض X (المتغير DISPLAY غير محدد)</translation>
    </message>
    <message>
        <source>the X display &quot;%1&quot;</source>
        <translation>خادم العرض X «%1»</translation>
    </message>
    <message>
        <source>the Wayland display &quot;wayland-0&quot; (WAYLAND_DISPLAY is not set)</source>
        <translation>خادم العرض Wayland «wayland-0» (المتغير WAYLAND_DISPLAY غير محدد)</translation>
    </message>
    <message>
        <source>the Wayland display &quot;%1&quot;</source>
        <translation>خادم العرض Wayland «%1»</translation>
    </message>
    <message>
        <source>%1 or to %2</source>
        <extracomment>Joins the displays tried, each with its article: &quot;the Wayland display &quot;wayland-0&quot; or to the X display &quot;:1&quot;&quot;.</extracomment>
        <translation>%1 أو ب%2</translation>
    </message>
    <message>
        <source>cannot connect to %1</source>
        <translation>تعذّر الاتصال ب%1</translation>
    </message>
</context>
<context>
    <name>lookup</name>
    <message>
        <source>Hindi</source>
        <translation>الهندية</translation>
    </message>
    <message>
        <source>Persian</source>
        <translation>الفارسية</translation>
    </message>
    <message>
        <source>Turkish</source>
        <translation>التركية</translation>
    </message>
    <message>
        <source>Russian</source>
        <translation>الروسية</translation>
    </message>
    <message>
        <source>Portuguese</source>
        <translation>البرتغالية</translation>
    </message>
    <message>
        <source>German</source>
        <translation>الألمانية</translation>
    </message>
    <message>
        <source>Italian</source>
        <translation>الإيطالية</translation>
    </message>
    <message>
        <source>Spanish</source>
        <translation>الإسبانية</translation>
    </message>
    <message>
        <source>English</source>
        <translation>الإنجليزية</translation>
    </message>
    <message>
        <source>French</source>
        <translation>الفرنسية</translation>
    </message>
    <message>
        <source>web: Bing</source>
        <translation>بحث الويب: Bing</translation>
    </message>
    <message>
        <source>web: Yahoo</source>
        <translation>بحث الويب: Yahoo</translation>
    </message>
    <message>
        <source>web: Wikipedia</source>
        <translation>بحث الويب: ويكيبيديا</translation>
    </message>
    <message>
        <source>web: Google</source>
        <translation>بحث الويب: Google</translation>
    </message>
    <message>
        <source>video: Dailymotion</source>
        <translation>فيديو: Dailymotion</translation>
    </message>
    <message>
        <source>video: YouTube</source>
        <translation>فيديو: YouTube</translation>
    </message>
    <message>
        <source>images: Bing</source>
        <translation>صور: Bing</translation>
    </message>
    <message>
        <source>images: Yahoo</source>
        <translation>صور: Yahoo</translation>
    </message>
    <message>
        <source>images: Flickr</source>
        <translation>صور: Flickr</translation>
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
        <translation>المجلد hunspell بجانب kalimora.exe</translation>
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
        <translation>Kalimora arabe %1: كتابة العربية دون لوحة مفاتيح عربية
الاستخدام: kalimora [--help] [--version]

اكتب بالحروف اللاتينية أو انقر على أزرار لوحة المفاتيح التي على الشاشة،
ثم انسخ النص أو أرسله إلى خدمة بحث أو ترجمة.

  --help     يعرض هذه المساعدة ثم يخرج
  --version  يعرض إصدار البرنامج ثم يخرج

متغيرات البيئة:
  KALIMORA_DICTIONARY_DIR  مجلد قاموس Hunspell العربي (ar.aff وar.dic)
                           المستخدم في التدقيق الإملائي (الافتراضي: %2)
</translation>
    </message>
</context>
</TS>
