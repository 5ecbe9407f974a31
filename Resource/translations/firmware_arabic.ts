<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ar">
<context>
    <name>ABSPreHeat</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;ABS Nozzle Temp&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;حرارة الفوهة ABS&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;ABS Platform Temp&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;حرارة المنصة ABS&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>حفظ</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>رجوع</translation>
    </message>
</context>
<context>
    <name>About</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>Machine Type:</source>
        <translation>نوع الجهاز:</translation>
    </message>
    <message>
        <source>Software Version:</source>
        <translation>إصدار البرنامج:</translation>
    </message>
    <message>
        <source>IP Address:</source>
        <translation>عنوان IP:</translation>
    </message>
    <message>
        <source>Wi-Fi MAC:</source>
        <translation>عنوان MAC:</translation>
    </message>
    <message>
        <source>Usage Counter:</source>
        <translation>مدة الاستخدام:</translation>
    </message>
    <message>
        <source>Serial No:</source>
        <translation>الرقم التسلسلي:</translation>
    </message>
    <message>
        <source>Momery Remaining:</source>
        <translation>الذاكرة المتبقية:</translation>
    </message>
    <message>
        <source>Email:</source>
        <translation>البريد الإلكتروني:</translation>
    </message>
    <message>
        <source>Website:</source>
        <translation>الموقع الإلكتروني:</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>رجوع</translation>
    </message>
    <message>
        <source> hours</source>
        <translation> ساعة</translation>
    </message>
    <message>
        <source>No Network</source>
        <translation>لا توجد شبكة</translation>
    </message>
    <message>
        <source>2/2</source>
        <translation>2/2</translation>
    </message>
    <message>
        <source>1/2</source>
        <translation>1/2</translation>
    </message>
    <message>
        <source>No USB flash disk detected!</source>
        <translation>لم يتم العثور على ذاكرة USB!</translation>
    </message>
</context>
<context>
    <name>AdjustAngle</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>موافق</translation>
    </message>
</context>
<context>
    <name>AdjustAngleDialog</name>
    <message>
        <source>OK</source>
        <translation>موافق</translation>
    </message>
</context>
<context>
    <name>BuildPreview</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>رجوع</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>نسخ</translation>
    </message>
    <message>
        <source>Build</source>
        <translation>طباعة</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>حذف</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>تحذير</translation>
    </message>
    <message>
        <source>Adjust servo angle to 
complete program upgrade</source>
        <translation>اضبط زاوية السيرفو 
لإتمام ترقية البرنامج</translation>
    </message>
    <message>
        <source>Are you sure to delete</source>
        <translation>هل تريد الحذف</translation>
    </message>
    <message>
        <source>Are you sure
 to delete the file?</source>
        <translation>هل تريد بالتأكيد
 حذف الملف؟</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>موافق</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>إلغاء</translation>
    </message>
    <message>
        <source>Copy File</source>
        <translation>نسخ الملف</translation>
    </message>
    <message>
        <source>Waiting...</source>
        <translation>انتظر...</translation>
    </message>
    <message>
        <source>Please retry</source>
        <translation>أعد المحاولة</translation>
    </message>
    <message>
        <source>Please insert USB Disk !</source>
        <translation>يرجى إدخال ذاكرة USB !</translation>
    </message>
    <message>
        <source>Storage space is not enough</source>
        <translation>مساحة التخزين غير كافية</translation>
    </message>
    <message>
        <source>Copying...</source>
        <translation>جارٍ النسخ...</translation>
    </message>
    <message>
        <source>Verifying file...</source>
        <translation>جارٍ فحص الملف...</translation>
    </message>
    <message>
        <source>Copy completed</source>
        <translation>اكتمل النسخ</translation>
    </message>
</context>
<context>
    <name>BuildPrint</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>25/230℃</source>
        <translation>25/230℃</translation>
    </message>
    <message>
        <source>100%</source>
        <translation>100%</translation>
    </message>
    <message>
        <source>0.01</source>
        <translation>0.01</translation>
    </message>
    <message>
        <source>FileName</source>
        <translation>FileName</translation>
    </message>
    <message>
        <source>%p%</source>
        <translation>%p%</translation>
    </message>
    <message>
        <source>00:00</source>
        <translation>00:00</translation>
    </message>
    <message>
        <source>Build Time</source>
        <translation>وقت الطباعة</translation>
    </message>
    <message>
        <source>Time Remaining</source>
        <translation>الوقت المتبقي</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>إلغاء</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>إيقاف</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>الإعدادات</translation>
    </message>
    <message>
        <source>File format error</source>
        <translation>خطأ في تنسيق الملف</translation>
    </message>
    <message>
        <source>Print failed to start.
Please try again.</source>
        <translation>تعذّر بدء الطباعة.
يرجى المحاولة مجددًا.</translation>
    </message>
    <message>
        <source>Out of material.You can
load more material to
continue this print.</source>
        <translation>نفد الخيط. يمكنك
تحميل خيط جديد
لمتابعة هذه الطباعة.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>موافق</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>استئناف</translation>
    </message>
    <message>
        <source>Pausing...
please wait...</source>
        <translation>جارٍ الإيقاف...
يرجى الانتظار...</translation>
    </message>
    <message>
        <source>Prepare to resume...</source>
        <translation>جارٍ التحضير للاستئناف...</translation>
    </message>
    <message>
        <source>No material detected. Please
load material before resuming
the print.</source>
        <translation>لم يُكتشف أي خيط. يرجى
تحميل الخيط قبل استئناف
الطباعة.</translation>
    </message>
    <message>
        <source>Cancel print job</source>
        <translation>إلغاء الطباعة</translation>
    </message>
    <message>
        <source>Are you sure to
 cancel print job?</source>
        <translation>هل تريد بالتأكيد
 إلغاء الطباعة؟</translation>
    </message>
    <message>
        <source>YES</source>
        <translation>نعم</translation>
    </message>
    <message>
        <source>NO</source>
        <translation>لا</translation>
    </message>
    <message>
        <source>Cancelling Build...</source>
        <translation>جارٍ إلغاء الطباعة...</translation>
    </message>
    <message>
        <source>The printer did not
finish stopping.
Please check the printer.</source>
        <translation>لم تُكمل الطابعة
التوقف.
يرجى فحص الطابعة.</translation>
    </message>
    <message>
        <source>Build Completed</source>
        <translation>اكتملت الطباعة</translation>
    </message>
    <message>
        <source>Build completed!</source>
        <translation>اكتملت الطباعة!</translation>
    </message>
    <message>
        <source>Abnormally print.
Please check the extruder.</source>
        <translation>خلل في الطباعة.
يرجى فحص رأس الطباعة.</translation>
    </message>
</context>
<context>
    <name>BuildSetting</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Pause print job</source>
        <translation>إيقاف الطباعة مؤقتًا</translation>
    </message>
    <message>
        <source>Pause print job?</source>
        <translation>إيقاف الطباعة مؤقتًا؟</translation>
    </message>
</context>
<context>
    <name>CExecuteReturnHome</name>
    <message>
        <source>Homing failed</source>
        <translation>فشلت العودة للصفر</translation>
    </message>
</context>
<context>
    <name>CmdProcess</name>
    <message>
        <source>Copying...</source>
        <translation>جارٍ النسخ...</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>نسخ</translation>
    </message>
    <message>
        <source>Copy complete!</source>
        <translation>اكتمل النسخ!</translation>
    </message>
    <message>
        <source>Copy failed!</source>
        <translation>فشل النسخ!</translation>
    </message>
</context>
<context>
    <name>Control</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>1/1</source>
        <translation>1/1</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>رجوع</translation>
    </message>
    <message>
        <source>Move</source>
        <translation>تحريك</translation>
    </message>
    <message>
        <source>Motor</source>
        <translation>المحركات</translation>
    </message>
    <message>
        <source>Homing</source>
        <translation>العودة للصفر</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>تحميل الخيط</translation>
    </message>
    <message>
        <source>Unload</source>
        <translation>إخراج الخيط</translation>
    </message>
    <message>
        <source>Preheat</source>
        <translation>تسخين مسبق</translation>
    </message>
</context>
<context>
    <name>FactorySetting</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>بدء</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>رجوع</translation>
    </message>
    <message>
        <source> Factory Setting</source>
        <translation> إعدادات المصنع</translation>
    </message>
    <message>
        <source>Restored to factory setting.</source>
        <translation>تمت استعادة إعدادات المصنع.</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>تأكيد</translation>
    </message>
    <message>
        <source>Restore to factory setting?</source>
        <translation>استعادة إعدادات المصنع؟</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>نعم</translation>
    </message>
    <message>
        <source>No</source>
        <translation>لا</translation>
    </message>
    <message>
        <source>Completed</source>
        <translation>اكتمل</translation>
    </message>
    <message>
        <source>Restored to factory setting</source>
        <translation>تمت استعادة إعدادات المصنع</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>موافق</translation>
    </message>
</context>
<context>
    <name>Home</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>Homing, please wait...</source>
        <translation>العودة للصفر، يرجى الانتظار...</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>رجوع</translation>
    </message>
    <message>
        <source>Homing completed</source>
        <translation>اكتملت العودة للصفر</translation>
    </message>
</context>
<context>
    <name>Keyboard</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>رجوع</translation>
    </message>
    <message>
        <source>1/1</source>
        <translation>1/1</translation>
    </message>
</context>
<context>
    <name>Language</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>رجوع</translation>
    </message>
    <message>
        <source>Cannot load the translation file %1.qm</source>
        <translation>تعذّر تحميل ملف الترجمة %1.qm</translation>
    </message>
    <message>
        <source>Cannot load the language %1</source>
        <translation>تعذّر تحميل اللغة %1</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>اللغة</translation>
    </message>
</context>
<context>
    <name>Leveling</name>
    <message>
        <source>Level</source>
        <translation>التسوية</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>رجوع</translation>
    </message>
    <message>
        <source>Z Calibration</source>
        <translation>معايرة Z</translation>
    </message>
</context>
<context>
    <name>LoadFilament</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>تحميل</translation>
    </message>
    <message>
        <source>100</source>
        <translation>100</translation>
    </message>
    <message>
        <source>/230℃</source>
        <translation>/230℃</translation>
    </message>
    <message>
        <source>Heating...</source>
        <translation>جارٍ التسخين...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>إلغاء</translation>
    </message>
    <message>
        <source>Extruder heating...</source>
        <translation>تسخين رأس الطباعة...</translation>
    </message>
    <message>
        <source>Preheat completed.
 Begin loading...</source>
        <translation>اكتمل التسخين المسبق.
 بدء التحميل...</translation>
    </message>
    <message>
        <source>Loading,about 1-2 minute
Press ok when new color appears</source>
        <translation>جارٍ التحميل، نحو 1-2 دقيقة
اضغط موافق عند ظهور اللون الجديد</translation>
    </message>
    <message>
        <source>ok</source>
        <translation>موافق</translation>
    </message>
    <message>
        <source>Abnormal temperature,
please check the extruder.</source>
        <translation>حرارة غير طبيعية،
يرجى فحص رأس الطباعة.</translation>
    </message>
    <message>
        <source>Cancel load</source>
        <translation>إلغاء التحميل</translation>
    </message>
    <message>
        <source>Are you sure to
 cancel load?</source>
        <translation>هل تريد بالتأكيد
 إلغاء التحميل؟</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Board not answering</source>
        <translation>اللوحة لا تستجيب</translation>
    </message>
    <message>
        <source>MainWindow</source>
        <translation>MainWindow</translation>
    </message>
    <message>
        <source>Build</source>
        <translation>طباعة</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>الإعدادات</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>التسوية</translation>
    </message>
    <message>
        <source>Control</source>
        <translation>التحكم</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>تحذير</translation>
    </message>
    <message>
        <source>Adjust servo angle to 
complete program upgrade</source>
        <translation>اضبط زاوية السيرفو 
لإتمام ترقية البرنامج</translation>
    </message>
    <message>
        <source>Resume the uncompleted
print job?</source>
        <translation>استئناف الطباعة
غير المكتملة؟</translation>
    </message>
    <message>
        <source>YES</source>
        <translation>نعم</translation>
    </message>
    <message>
        <source>NO</source>
        <translation>لا</translation>
    </message>
    <message>
        <source>USB Disk mount error!
Please try again.</source>
        <translation>تعذّر فتح ذاكرة USB!
يرجى المحاولة مجددًا.</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>تأكيد</translation>
    </message>
    <message>
        <source>A new version is found.
 Update firmware?</source>
        <translation>يتوفر إصدار جديد.
 تحديث البرنامج الثابت؟</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>نعم</translation>
    </message>
    <message>
        <source>No</source>
        <translation>لا</translation>
    </message>
    <message>
        <source>A new version is found.</source>
        <translation>يتوفر إصدار جديد.</translation>
    </message>
</context>
<context>
    <name>Manual</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>X: 0.00</source>
        <translation>X: 0.00</translation>
    </message>
    <message>
        <source>Y: 0.00</source>
        <translation>Y: 0.00</translation>
    </message>
    <message>
        <source>Z: 0.00</source>
        <translation>Z: 0.00</translation>
    </message>
    <message>
        <source>X</source>
        <translation>X</translation>
    </message>
    <message>
        <source>Y</source>
        <translation>Y</translation>
    </message>
    <message>
        <source>Z</source>
        <translation>Z</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>رجوع</translation>
    </message>
</context>
<context>
    <name>OneButtonDialog</name>
    <message>
        <source>OK</source>
        <translation>موافق</translation>
    </message>
</context>
<context>
    <name>PLAPreHeat</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>PLA Nozzle Temp</source>
        <translation>حرارة الفوهة PLA</translation>
    </message>
    <message>
        <source>PLA Platform Temp</source>
        <translation>حرارة المنصة PLA</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>حفظ</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>رجوع</translation>
    </message>
</context>
<context>
    <name>PageFrame</name>
    <message>
        <source>Back</source>
        <translation>رجوع</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>موافق</translation>
    </message>
</context>
<context>
    <name>PlatformLevel</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>Unscrew corresponding nut under
platform until touching
 the nozzle.</source>
        <translation>فُكّ الصامولة المقابلة أسفل
المنصة حتى تلامس
 الفوهة.</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>موافق</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>رجوع</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>التالي</translation>
    </message>
    <message>
        <source>Pre-adjusting, please wait...</source>
        <translation>ضبط مسبق،
يرجى الانتظار...</translation>
    </message>
    <message>
        <source>Leveling completed!</source>
        <translation>اكتملت التسوية!</translation>
    </message>
    <message>
        <source>Complete</source>
        <translation>إنهاء</translation>
    </message>
    <message>
        <source>Moving to point 2.
Please wait...</source>
        <translation>الانتقال إلى النقطة 2.
يرجى الانتظار...</translation>
    </message>
    <message>
        <source>Moving to point 3.
Please wait...</source>
        <translation>الانتقال إلى النقطة 3.
يرجى الانتظار...</translation>
    </message>
    <message>
        <source>Moving to point 4.
Please wait...</source>
        <translation>الانتقال إلى النقطة 4.
يرجى الانتظار...</translation>
    </message>
    <message>
        <source>Calibration is stored. Extruder is homing...</source>
        <translation>تم حفظ المعايرة. رأس الطباعة يعود للصفر...</translation>
    </message>
</context>
<context>
    <name>Preheat</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>رجوع</translation>
    </message>
    <message>
        <source>220℃</source>
        <translation>220℃</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>بدء</translation>
    </message>
    <message>
        <source>/~℃</source>
        <translation>/~℃</translation>
    </message>
    <message>
        <source>~</source>
        <translation>~</translation>
    </message>
    <message>
        <source>100℃</source>
        <translation>100℃</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>إلغاء</translation>
    </message>
</context>
<context>
    <name>PreheatList</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>رجوع</translation>
    </message>
    <message>
        <source>PLA Preheat</source>
        <translation>تسخين PLA</translation>
    </message>
    <message>
        <source>ABS Preheat</source>
        <translation>تسخين ABS</translation>
    </message>
</context>
<context>
    <name>PrintDetail</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>رجوع</translation>
    </message>
    <message>
        <source>Print Speed</source>
        <translation>سرعة الطباعة</translation>
    </message>
    <message>
        <source>Extruder</source>
        <translation>رأس الطباعة</translation>
    </message>
    <message>
        <source>Platform</source>
        <translation>المنصة</translation>
    </message>
    <message>
        <source>Z -Offset</source>
        <translation>إزاحة Z</translation>
    </message>
    <message>
        <source>Filament</source>
        <translation>الخيط</translation>
    </message>
    <message>
        <source>100%</source>
        <translation>100%</translation>
    </message>
    <message>
        <source>230℃</source>
        <translation>230℃</translation>
    </message>
    <message>
        <source>100℃</source>
        <translation>100℃</translation>
    </message>
    <message>
        <source>0.1mm</source>
        <translation>0.1mm</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>موافق</translation>
    </message>
    <message>
        <source>Parameter set successfully.</source>
        <translation>تم ضبط القيمة بنجاح.</translation>
    </message>
    <message>
        <source>Parameter set successfully</source>
        <translation>تم ضبط القيمة بنجاح</translation>
    </message>
</context>
<context>
    <name>ProgressDialog</name>
    <message>
        <source>Cancel</source>
        <translation>إلغاء</translation>
    </message>
</context>
<context>
    <name>QDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
</context>
<context>
    <name>QWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
</context>
<context>
    <name>Scanner</name>
    <message>
        <source>Serial No</source>
        <translation>الرقم التسلسلي</translation>
    </message>
    <message>
        <source>X</source>
        <translation>X</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>موافق</translation>
    </message>
</context>
<context>
    <name>SendFileDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
</context>
<context>
    <name>Setting</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>رجوع</translation>
    </message>
    <message>
        <source>Temperature</source>
        <translation>درجة الحرارة</translation>
    </message>
    <message>
        <source>Wi-Fi</source>
        <translation>Wi-Fi</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>اللغة</translation>
    </message>
    <message>
        <source>Transmission Ratio</source>
        <translation>الخطوات لكل مم</translation>
    </message>
    <message>
        <source>Resume Print</source>
        <translation>استئناف الطباعة</translation>
    </message>
    <message>
        <source>Filament Detect</source>
        <translation>كشف الخيط</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>الإضاءة</translation>
    </message>
    <message>
        <source>Buzzer</source>
        <translation>الصافرة</translation>
    </message>
    <message>
        <source>Factory Reset</source>
        <translation>إعادة ضبط المصنع</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>معلومات</translation>
    </message>
    <message>
        <source>Upgrade</source>
        <translation>الترقية</translation>
    </message>
</context>
<context>
    <name>ShowDisk</name>
    <message>
        <source>1/1</source>
        <translation>1/1</translation>
    </message>
    <message>
        <source>All</source>
        <translation>الكل</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>رجوع</translation>
    </message>
    <message>
        <source>Please insert USB Disk !</source>
        <translation>يرجى إدخال ذاكرة USB !</translation>
    </message>
    <message>
        <source>Storage space is not enough</source>
        <translation>مساحة التخزين غير كافية</translation>
    </message>
    <message>
        <source>Copy File...</source>
        <translation>نسخ الملف...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>إلغاء</translation>
    </message>
    <message>
        <source>Verifying file...</source>
        <translation>جارٍ فحص الملف...</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>موافق</translation>
    </message>
    <message>
        <source>Copy Failed</source>
        <translation>فشل النسخ</translation>
    </message>
    <message>
        <source>Copy Completed</source>
        <translation>اكتمل النسخ</translation>
    </message>
    <message>
        <source>Are you sure to delete</source>
        <translation>هل تريد الحذف</translation>
    </message>
    <message>
        <source>Are you sure
 to delete the file?</source>
        <translation>هل تريد بالتأكيد
 حذف الملف؟</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>موافق</translation>
    </message>
    <message>
        <source>Deleting...</source>
        <translation>جارٍ الحذف...</translation>
    </message>
</context>
<context>
    <name>ShowTempSetting</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>رجوع</translation>
    </message>
    <message>
        <source>PLA Preheat Setting</source>
        <translation>تسخين PLA</translation>
    </message>
    <message>
        <source>ABS Preheat Setting</source>
        <translation>تسخين ABS</translation>
    </message>
</context>
<context>
    <name>SteeringEngineDebug</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Downward Angle</source>
        <translation>زاوية النزول</translation>
    </message>
    <message>
        <source>Upward Angle</source>
        <translation>زاوية الصعود</translation>
    </message>
    <message>
        <source>StartUpward</source>
        <translation>تطبيق الصعود</translation>
    </message>
    <message>
        <source>StartDownward</source>
        <translation>تطبيق النزول</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>رجوع</translation>
    </message>
    <message>
        <source>homing, please wait...</source>
        <translation>العودة للصفر،
يرجى الانتظار...</translation>
    </message>
</context>
<context>
    <name>TempButtonDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>Whether to heat the platform?</source>
        <translation>هل تريد تسخين المنصة؟</translation>
    </message>
    <message>
        <source>60℃</source>
        <translation>60℃</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>نعم</translation>
    </message>
    <message>
        <source>No</source>
        <translation>لا</translation>
    </message>
</context>
<context>
    <name>TransmissionRatio</name>
    <message>
        <source>Save</source>
        <translation>حفظ</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>رجوع</translation>
    </message>
    <message>
        <source>Ratio X</source>
        <translation>المحور X</translation>
    </message>
    <message>
        <source>Ratio Y</source>
        <translation>المحور Y</translation>
    </message>
    <message>
        <source>Ratio Z</source>
        <translation>المحور Z</translation>
    </message>
    <message>
        <source>Ratio E</source>
        <translation>المحور E</translation>
    </message>
    <message>
        <source>Parameter set successfully.</source>
        <translation>تم ضبط القيمة بنجاح.</translation>
    </message>
    <message>
        <source>Parameter set successfully</source>
        <translation>تم ضبط القيمة بنجاح</translation>
    </message>
    <message>
        <source>Parameter not set</source>
        <translation>لم يتم ضبط القيمة</translation>
    </message>
</context>
<context>
    <name>TwoButtonDialog</name>
    <message>
        <source>Back</source>
        <translation>رجوع</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>موافق</translation>
    </message>
</context>
<context>
    <name>UDiskAndLocalMemory</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>رجوع</translation>
    </message>
    <message>
        <source>Disk</source>
        <translation>الذاكرة</translation>
    </message>
    <message>
        <source>USB Device</source>
        <translation>جهاز USB</translation>
    </message>
</context>
<context>
    <name>UnloadFilament</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>unLoad</source>
        <translation>إخراج</translation>
    </message>
    <message>
        <source>Heating...</source>
        <translation>جارٍ التسخين...</translation>
    </message>
    <message>
        <source>/230℃</source>
        <translation>/230℃</translation>
    </message>
    <message>
        <source>100</source>
        <translation>100</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>إلغاء</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>رجوع</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>تحميل</translation>
    </message>
    <message>
        <source>Extruder heating...</source>
        <translation>تسخين رأس الطباعة...</translation>
    </message>
    <message>
        <source>Unloading the filament
 about 1 minute...</source>
        <translation>جارٍ إخراج الخيط
 نحو دقيقة واحدة...</translation>
    </message>
    <message>
        <source>Unloading completed</source>
        <translation>اكتمل إخراج الخيط</translation>
    </message>
    <message>
        <source>Abnormal temperature,
Please check the extruder.</source>
        <translation>حرارة غير طبيعية،
يرجى فحص رأس الطباعة.</translation>
    </message>
    <message>
        <source>Cancel unload</source>
        <translation>إلغاء الإخراج</translation>
    </message>
    <message>
        <source>Are you sure to
 cancel unload?</source>
        <translation>هل تريد بالتأكيد
 إلغاء الإخراج؟</translation>
    </message>
</context>
<context>
    <name>Update</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>60%</source>
        <translation>60%</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>رجوع</translation>
    </message>
    <message>
        <source>Checking version 
 information...</source>
        <translation>جارٍ التحقق من 
 معلومات الإصدار...</translation>
    </message>
    <message>
        <source>Poor network, please
check the network and
try again !</source>
        <translation>الشبكة ضعيفة، يرجى
فحص الشبكة ثم
المحاولة مجددًا !</translation>
    </message>
    <message>
        <source>Downloading...</source>
        <translation>جارٍ التنزيل...</translation>
    </message>
    <message>
        <source>Upgrade Error</source>
        <translation>خطأ في الترقية</translation>
    </message>
    <message>
        <source>Installing...</source>
        <translation>جارٍ التثبيت...</translation>
    </message>
    <message>
        <source>Upgrade completed, 
Please restart the machine！</source>
        <translation>اكتملت الترقية، 
يرجى إعادة تشغيل الجهاز！</translation>
    </message>
    <message>
        <source>It&apos;s the latest version.</source>
        <translation>هذا هو أحدث إصدار.</translation>
    </message>
    <message>
        <source>kernel downloading...</source>
        <translation>جارٍ تنزيل النواة...</translation>
    </message>
    <message>
        <source>control downloading...</source>
        <translation>جارٍ تنزيل برنامج التحكم...</translation>
    </message>
    <message>
        <source>library downloading...</source>
        <translation>جارٍ تنزيل المكتبات...</translation>
    </message>
    <message>
        <source>software downloading...</source>
        <translation>جارٍ تنزيل البرنامج...</translation>
    </message>
    <message>
        <source>A new version is found.</source>
        <translation>يتوفر إصدار جديد.</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>تأكيد</translation>
    </message>
    <message>
        <source>A new version is found.
 Upgrade firmware?</source>
        <translation>يتوفر إصدار جديد.
 ترقية البرنامج الثابت؟</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>نعم</translation>
    </message>
    <message>
        <source>No</source>
        <translation>لا</translation>
    </message>
</context>
<context>
    <name>WIFIPage</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>No connect</source>
        <translation>غير متصل</translation>
    </message>
    <message>
        <source>Wi-Fi</source>
        <translation>Wi-Fi</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>رجوع</translation>
    </message>
    <message>
        <source>1/1</source>
        <translation>1/1</translation>
    </message>
    <message>
        <source>Scanning…</source>
        <translation>جارٍ البحث…</translation>
    </message>
    <message>
        <source>Forget SSID</source>
        <translation>نسيان الشبكة</translation>
    </message>
    <message>
        <source>SSID has been connected</source>
        <translation>الشبكة متصلة</translation>
    </message>
    <message>
        <source>Please retry</source>
        <translation>أعد المحاولة</translation>
    </message>
    <message>
        <source>Password is too short</source>
        <translation>كلمة المرور قصيرة جدًا</translation>
    </message>
    <message>
        <source>Password is
 less than 8 characters</source>
        <translation>كلمة المرور
 أقل من 8 أحرف</translation>
    </message>
    <message>
        <source>Connecting...</source>
        <translation>جارٍ الاتصال...</translation>
    </message>
    <message>
        <source>Connection failed</source>
        <translation>فشل الاتصال</translation>
    </message>
    <message>
        <source>This connection failed</source>
        <translation>فشل هذا الاتصال</translation>
    </message>
</context>
<context>
    <name>ZCalibration</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Calibrating, please wait...</source>
        <translation>جارٍ المعايرة، يرجى الانتظار...</translation>
    </message>
    <message>
        <source>1</source>
        <translation>1</translation>
    </message>
    <message>
        <source>2</source>
        <translation>2</translation>
    </message>
    <message>
        <source>3</source>
        <translation>3</translation>
    </message>
    <message>
        <source>4</source>
        <translation>4</translation>
    </message>
    <message>
        <source>5</source>
        <translation>5</translation>
    </message>
    <message>
        <source>6</source>
        <translation>6</translation>
    </message>
    <message>
        <source>7</source>
        <translation>7</translation>
    </message>
    <message>
        <source>8</source>
        <translation>8</translation>
    </message>
    <message>
        <source>9</source>
        <translation>9</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>رجوع</translation>
    </message>
    <message>
        <source>Heating, please wait...!</source>
        <translation>جارٍ التسخين، انتظر...!</translation>
    </message>
    <message>
        <source>Completed!</source>
        <translation>اكتمل!</translation>
    </message>
</context>
<context>
    <name>myServer</name>
    <message>
        <source>Storage space is not enough</source>
        <translation>مساحة التخزين غير كافية</translation>
    </message>
    <message>
        <source>Receive file</source>
        <translation>استلام ملف</translation>
    </message>
    <message>
        <source>Receive file failure</source>
        <translation>فشل استلام الملف</translation>
    </message>
    <message>
        <source>Abort file transfer</source>
        <translation>إلغاء نقل الملف</translation>
    </message>
    <message>
        <source>CRC ERROR</source>
        <translation>خطأ CRC</translation>
    </message>
    <message>
        <source>Please check network,
try again!</source>
        <translation>يرجى فحص الشبكة،
ثم المحاولة مجددًا!</translation>
    </message>
</context>
</TS>
