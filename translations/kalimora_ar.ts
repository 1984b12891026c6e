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
    <name>ProposalList</name>
    <message>
        <source>Proposals</source>
        <translation>اقتراحات</translation>
    </message>
    <message>
        <source>Down and Up choose a proposal, Enter writes it, Escape closes the list</source>
        <translation>اختر اقتراحًا بالسهمين لأسفل ولأعلى، واكتبه بـ Enter، وأغلق القائمة بـ Esc</translation>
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
    <name>SpellMarks</name>
    <message>
        <source>No Arabic dictionary found</source>
        <translation>لم يُعثر على قاموس عربي</translation>
    </message>
    <message>
        <source>Underline unknown Arabic words</source>
        <translation>تسطير الكلمات العربية غير المعروفة</translation>
    </message>
    <message>
        <source>Looking for proposals…</source>
        <translation>جارٍ البحث عن اقتراحات…</translation>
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
    <message>
        <source>The text is too long to send to this service. Shorten it and try again.</source>
        <translation>النص أطول من أن يُرسل إلى هذه الخدمة. اختصره وحاول مرة أخرى.</translation>
    </message>
</context>
<context>
    <name>WordProposals</name>
    <message>
        <source>Show proposals while typing</source>
        <translation>اقتراح كلمات أثناء الكتابة</translation>
    </message>
    <message>
        <source>Replace a word by its first proposal on Space</source>
        <translation>استبدال الكلمة بأول اقتراح عند الضغط على المسافة</translation>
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
    <name>keyboard</name>
    <message>
        <source>copy</source>
        <translation>نسخ</translation>
    </message>
    <message>
        <source>clear</source>
        <translation>مسح</translation>
    </message>
    <message>
        <source>space</source>
        <translation>مسافة</translation>
    </message>
    <message>
        <source>dad</source>
        <translation>ضاد</translation>
    </message>
    <message>
        <source>sad</source>
        <translation>صاد</translation>
    </message>
    <message>
        <source>sheen</source>
        <translation>شين</translation>
    </message>
    <message>
        <source>seen</source>
        <translation>سين</translation>
    </message>
    <message>
        <source>zain</source>
        <translation>زاي</translation>
    </message>
    <message>
        <source>reh</source>
        <translation>راء</translation>
    </message>
    <message>
        <source>thal</source>
        <translation>ذال</translation>
    </message>
    <message>
        <source>dal</source>
        <translation>دال</translation>
    </message>
    <message>
        <source>khah</source>
        <translation>خاء</translation>
    </message>
    <message>
        <source>hah</source>
        <translation>حاء</translation>
    </message>
    <message>
        <source>jeem</source>
        <translation>جيم</translation>
    </message>
    <message>
        <source>theh</source>
        <translation>ثاء</translation>
    </message>
    <message>
        <source>teh</source>
        <translation>تاء</translation>
    </message>
    <message>
        <source>beh</source>
        <translation>باء</translation>
    </message>
    <message>
        <source>alef</source>
        <translation>ألف</translation>
    </message>
    <message>
        <source>hamza</source>
        <translation>همزة</translation>
    </message>
    <message>
        <source>yeh</source>
        <translation>ياء</translation>
    </message>
    <message>
        <source>waw</source>
        <translation>واو</translation>
    </message>
    <message>
        <source>heh</source>
        <translation>هاء</translation>
    </message>
    <message>
        <source>noon</source>
        <translation>نون</translation>
    </message>
    <message>
        <source>meem</source>
        <translation>ميم</translation>
    </message>
    <message>
        <source>lam</source>
        <translation>لام</translation>
    </message>
    <message>
        <source>kaf</source>
        <translation>كاف</translation>
    </message>
    <message>
        <source>qaf</source>
        <translation>قاف</translation>
    </message>
    <message>
        <source>feh</source>
        <translation>فاء</translation>
    </message>
    <message>
        <source>ghain</source>
        <translation>غين</translation>
    </message>
    <message>
        <source>ain</source>
        <translation>عين</translation>
    </message>
    <message>
        <source>zah</source>
        <translation>ظاء</translation>
    </message>
    <message>
        <source>tah</source>
        <translation>طاء</translation>
    </message>
    <message>
        <source>alef maksura</source>
        <translation>ألف مقصورة</translation>
    </message>
    <message>
        <source>yeh with hamza above</source>
        <translation>ياء عليها همزة</translation>
    </message>
    <message>
        <source>waw with hamza above</source>
        <translation>واو عليها همزة</translation>
    </message>
    <message>
        <source>teh marbuta</source>
        <translation>تاء مربوطة</translation>
    </message>
    <message>
        <source>alef with hamza below</source>
        <translation>ألف تحتها همزة</translation>
    </message>
    <message>
        <source>alef with hamza above</source>
        <translation>ألف فوقها همزة</translation>
    </message>
    <message>
        <source>alef with madda above</source>
        <translation>ألف ممدودة</translation>
    </message>
    <message>
        <source>fatha</source>
        <translation>فتحة</translation>
    </message>
    <message>
        <source>fathatan</source>
        <translation>تنوين الفتح</translation>
    </message>
    <message>
        <source>damma</source>
        <translation>ضمة</translation>
    </message>
    <message>
        <source>dammatan</source>
        <translation>تنوين الضم</translation>
    </message>
    <message>
        <source>shadda</source>
        <translation>شدة</translation>
    </message>
    <message>
        <source>sukun</source>
        <translation>سكون</translation>
    </message>
    <message>
        <source>kasra</source>
        <translation>كسرة</translation>
    </message>
    <message>
        <source>kasratan</source>
        <translation>تنوين الكسر</translation>
    </message>
    <message>
        <source>question mark</source>
        <translation>علامة استفهام</translation>
    </message>
    <message>
        <source>semicolon</source>
        <translation>فاصلة منقوطة</translation>
    </message>
    <message>
        <source>comma</source>
        <translation>فاصلة</translation>
    </message>
    <message>
        <source>tatweel</source>
        <translation>تطويل</translation>
    </message>
    <message>
        <source>zero</source>
        <translation>صفر</translation>
    </message>
    <message>
        <source>one</source>
        <translation>واحد</translation>
    </message>
    <message>
        <source>two</source>
        <translation>اثنان</translation>
    </message>
    <message>
        <source>three</source>
        <translation>ثلاثة</translation>
    </message>
    <message>
        <source>four</source>
        <translation>أربعة</translation>
    </message>
    <message>
        <source>five</source>
        <translation>خمسة</translation>
    </message>
    <message>
        <source>six</source>
        <translation>ستة</translation>
    </message>
    <message>
        <source>seven</source>
        <translation>سبعة</translation>
    </message>
    <message>
        <source>eight</source>
        <translation>ثمانية</translation>
    </message>
    <message>
        <source>nine</source>
        <translation>تسعة</translation>
    </message>
    <message>
        <source>thousands separator</source>
        <translation>فاصل الآلاف</translation>
    </message>
    <message>
        <source>decimal separator</source>
        <translation>الفاصلة العشرية</translation>
    </message>
    <message>
        <source>percent sign</source>
        <translation>علامة النسبة المئوية</translation>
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
