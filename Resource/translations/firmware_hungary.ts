<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="hu">
<context>
    <name>ABSPreHeat</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;ABS Nozzle Temp&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;ABS fúvóka hőm.&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;ABS Platform Temp&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;ABS asztal hőm.&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Mentés</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Vissza</translation>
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
        <translation>Géptípus:</translation>
    </message>
    <message>
        <source>Software Version:</source>
        <translation>Szoftververzió:</translation>
    </message>
    <message>
        <source>IP Address:</source>
        <translation>IP-cím:</translation>
    </message>
    <message>
        <source>Wi-Fi MAC:</source>
        <translation>Wi-Fi MAC:</translation>
    </message>
    <message>
        <source>Usage Counter:</source>
        <translation>Üzemidő:</translation>
    </message>
    <message>
        <source>Serial No:</source>
        <translation>Sorozatszám:</translation>
    </message>
    <message>
        <source>Momery Remaining:</source>
        <translation>Szabad tárhely:</translation>
    </message>
    <message>
        <source>Email:</source>
        <translation>E-mail:</translation>
    </message>
    <message>
        <source>Website:</source>
        <translation>Weboldal:</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Vissza</translation>
    </message>
    <message>
        <source> hours</source>
        <translation> óra</translation>
    </message>
    <message>
        <source>No Network</source>
        <translation>Nincs hálózat</translation>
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
        <translation>Nem található USB-meghajtó!</translation>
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
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>AdjustAngleDialog</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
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
        <translation>Vissza</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Másolás</translation>
    </message>
    <message>
        <source>Build</source>
        <translation>Nyomtatás</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Törlés</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Figyelem</translation>
    </message>
    <message>
        <source>Adjust servo angle to 
complete program upgrade</source>
        <translation>Szervószög beállítása 
a frissítés befejezéséhez</translation>
    </message>
    <message>
        <source>Are you sure to delete</source>
        <translation>Törlés megerősítése</translation>
    </message>
    <message>
        <source>Are you sure
 to delete the file?</source>
        <translation>Biztosan törli
 a fájlt?</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Mégse</translation>
    </message>
    <message>
        <source>Copy File</source>
        <translation>Fájl másolása</translation>
    </message>
    <message>
        <source>Waiting...</source>
        <translation>Várjon...</translation>
    </message>
    <message>
        <source>Please retry</source>
        <translation>Próbálja újra</translation>
    </message>
    <message>
        <source>Please insert USB Disk !</source>
        <translation>Helyezze be az USB-t!</translation>
    </message>
    <message>
        <source>Storage space is not enough</source>
        <translation>Nincs elég tárhely</translation>
    </message>
    <message>
        <source>Copying...</source>
        <translation>Másolás...</translation>
    </message>
    <message>
        <source>Verifying file...</source>
        <translation>Fájl ellenőrzése...</translation>
    </message>
    <message>
        <source>Copy completed</source>
        <translation>Másolás kész</translation>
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
        <translation>Eltelt idő</translation>
    </message>
    <message>
        <source>Time Remaining</source>
        <translation>Hátralévő idő</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>Leállít</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Szünet</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Állítás</translation>
    </message>
    <message>
        <source>File format error</source>
        <translation>Hibás fájlformátum</translation>
    </message>
    <message>
        <source>Print failed to start.
Please try again.</source>
        <translation>Nem indult a nyomtatás.
Próbálja újra.</translation>
    </message>
    <message>
        <source>Out of material.You can
load more material to
continue this print.</source>
        <translation>Elfogyott a filament.
Töltsön be újat a
folytatáshoz.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Folytat</translation>
    </message>
    <message>
        <source>Pausing...
please wait...</source>
        <translation>Szüneteltetés...
kérem, várjon...</translation>
    </message>
    <message>
        <source>Prepare to resume...</source>
        <translation>Folytatás előkészítése...</translation>
    </message>
    <message>
        <source>No material detected. Please
load material before resuming
the print.</source>
        <translation>Nincs filament. Folytatás
előtt töltsön be
filamentet.</translation>
    </message>
    <message>
        <source>Cancel print job</source>
        <translation>Nyomtatás megszakítása</translation>
    </message>
    <message>
        <source>Are you sure to
 cancel print job?</source>
        <translation>Biztosan megszakítja
 a nyomtatást?</translation>
    </message>
    <message>
        <source>YES</source>
        <translation>IGEN</translation>
    </message>
    <message>
        <source>NO</source>
        <translation>NEM</translation>
    </message>
    <message>
        <source>Cancelling Build...</source>
        <translation>Megszakítás...</translation>
    </message>
    <message>
        <source>The printer did not
finish stopping.
Please check the printer.</source>
        <translation>A nyomtató nem állt
le teljesen.
Ellenőrizze a nyomtatót.</translation>
    </message>
    <message>
        <source>Build Completed</source>
        <translation>Nyomtatás kész</translation>
    </message>
    <message>
        <source>Build completed!</source>
        <translation>A nyomtatás elkészült!</translation>
    </message>
    <message>
        <source>Abnormally print.
Please check the extruder.</source>
        <translation>Nyomtatási hiba.
Ellenőrizze az extrudert.</translation>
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
        <translation>Szüneteltetés</translation>
    </message>
    <message>
        <source>Pause print job?</source>
        <translation>Szünetelteti a nyomtatást?</translation>
    </message>
</context>
<context>
    <name>CExecuteReturnHome</name>
    <message>
        <source>Homing failed</source>
        <translation>Kezdőpozícióba állás
sikertelen</translation>
    </message>
</context>
<context>
    <name>CmdProcess</name>
    <message>
        <source>Copying...</source>
        <translation>Másolás...</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Másolás</translation>
    </message>
    <message>
        <source>Copy complete!</source>
        <translation>Másolás kész!</translation>
    </message>
    <message>
        <source>Copy failed!</source>
        <translation>Másolási hiba!</translation>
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
        <translation>Vissza</translation>
    </message>
    <message>
        <source>Move</source>
        <translation>Mozgatás</translation>
    </message>
    <message>
        <source>Motor</source>
        <translation>Motorok</translation>
    </message>
    <message>
        <source>Homing</source>
        <translation>Kezdőpozíció</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>Betöltés</translation>
    </message>
    <message>
        <source>Unload</source>
        <translation>Eltávolítás</translation>
    </message>
    <message>
        <source>Preheat</source>
        <translation>Előmelegítés</translation>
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
        <translation>Indítás</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Vissza</translation>
    </message>
    <message>
        <source> Factory Setting</source>
        <translation> Gyári beállítások</translation>
    </message>
    <message>
        <source>Restored to factory setting.</source>
        <translation>Gyári állapot visszaállítva.</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Megerősítés</translation>
    </message>
    <message>
        <source>Restore to factory setting?</source>
        <translation>Gyári állapot visszaállítása?</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Igen</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nem</translation>
    </message>
    <message>
        <source>Completed</source>
        <translation>Kész</translation>
    </message>
    <message>
        <source>Restored to factory setting</source>
        <translation>Gyári állapot visszaállítva</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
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
        <translation>Kezdőpozícióba áll, várjon...</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Vissza</translation>
    </message>
    <message>
        <source>Homing completed</source>
        <translation>Kezdőpozíció elérve</translation>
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
        <translation>Vissza</translation>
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
        <translation>Vissza</translation>
    </message>
    <message>
        <source>Cannot load the translation file %1.qm</source>
        <translation>A(z) %1.qm fordítás nem tölthető be</translation>
    </message>
    <message>
        <source>Cannot load the language %1</source>
        <translation>A(z) %1 nyelv nem tölthető be</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Nyelv</translation>
    </message>
</context>
<context>
    <name>Leveling</name>
    <message>
        <source>Level</source>
        <translation>Szintezés</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Vissza</translation>
    </message>
    <message>
        <source>Z Calibration</source>
        <translation>Z kalibrálás</translation>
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
        <translation>Filament betöltése</translation>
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
        <translation>Melegítés...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Mégse</translation>
    </message>
    <message>
        <source>Extruder heating...</source>
        <translation>Extruder melegszik...</translation>
    </message>
    <message>
        <source>Preheat completed.
 Begin loading...</source>
        <translation>Előmelegítés kész.
 Betöltés indul...</translation>
    </message>
    <message>
        <source>Loading,about 1-2 minute
Press ok when new color appears</source>
        <translation>Betöltés, kb. 1-2 perc
OK, ha megjelent az új szín</translation>
    </message>
    <message>
        <source>ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Abnormal temperature,
please check the extruder.</source>
        <translation>Hibás hőmérséklet,
ellenőrizze az extrudert.</translation>
    </message>
    <message>
        <source>Cancel load</source>
        <translation>Betöltés megszakítása</translation>
    </message>
    <message>
        <source>Are you sure to
 cancel load?</source>
        <translation>Biztosan megszakítja
 a betöltést?</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Board not answering</source>
        <translation>A vezérlő nem válaszol</translation>
    </message>
    <message>
        <source>MainWindow</source>
        <translation>MainWindow</translation>
    </message>
    <message>
        <source>Build</source>
        <translation>Nyomtatás</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Beállítások</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>Szintezés</translation>
    </message>
    <message>
        <source>Control</source>
        <translation>Vezérlés</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Figyelem</translation>
    </message>
    <message>
        <source>Adjust servo angle to 
complete program upgrade</source>
        <translation>Szervószög beállítása 
a frissítés befejezéséhez</translation>
    </message>
    <message>
        <source>Resume the uncompleted
print job?</source>
        <translation>Folytatja a befejezetlen
nyomtatást?</translation>
    </message>
    <message>
        <source>YES</source>
        <translation>IGEN</translation>
    </message>
    <message>
        <source>NO</source>
        <translation>NEM</translation>
    </message>
    <message>
        <source>USB Disk mount error!
Please try again.</source>
        <translation>USB csatolási hiba!
Próbálja újra.</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Megerősítés</translation>
    </message>
    <message>
        <source>A new version is found.
 Update firmware?</source>
        <translation>Új verzió érhető el.
 Frissíti a firmware-t?</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Igen</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nem</translation>
    </message>
    <message>
        <source>A new version is found.</source>
        <translation>Új verzió érhető el.</translation>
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
        <translation>Vissza</translation>
    </message>
</context>
<context>
    <name>OneButtonDialog</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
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
        <translation>PLA fúvóka hőm.</translation>
    </message>
    <message>
        <source>PLA Platform Temp</source>
        <translation>PLA asztal hőm.</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Mentés</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Vissza</translation>
    </message>
</context>
<context>
    <name>PageFrame</name>
    <message>
        <source>Back</source>
        <translation>Vissza</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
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
        <translation>Lazítsa az asztal alatti
megfelelő anyát, amíg
 a fúvókához nem ér.</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Vissza</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Tovább</translation>
    </message>
    <message>
        <source>Pre-adjusting, please wait...</source>
        <translation>Előbeállítás,
várjon...</translation>
    </message>
    <message>
        <source>Leveling completed!</source>
        <translation>Szintezés kész!</translation>
    </message>
    <message>
        <source>Complete</source>
        <translation>Kész</translation>
    </message>
    <message>
        <source>Moving to point 2.
Please wait...</source>
        <translation>Mozgás a 2. pontra.
Kérem, várjon...</translation>
    </message>
    <message>
        <source>Moving to point 3.
Please wait...</source>
        <translation>Mozgás a 3. pontra.
Kérem, várjon...</translation>
    </message>
    <message>
        <source>Moving to point 4.
Please wait...</source>
        <translation>Mozgás a 4. pontra.
Kérem, várjon...</translation>
    </message>
    <message>
        <source>Calibration is stored. Extruder is homing...</source>
        <translation>Kalibráció mentve. Kezdőpozícióba áll...</translation>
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
        <translation>Vissza</translation>
    </message>
    <message>
        <source>220℃</source>
        <translation>220℃</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Indítás</translation>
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
        <translation>Mégse</translation>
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
        <translation>Vissza</translation>
    </message>
    <message>
        <source>PLA Preheat</source>
        <translation>PLA előmelegítés</translation>
    </message>
    <message>
        <source>ABS Preheat</source>
        <translation>ABS előmelegítés</translation>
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
        <translation>Vissza</translation>
    </message>
    <message>
        <source>Print Speed</source>
        <translation>Sebesség</translation>
    </message>
    <message>
        <source>Extruder</source>
        <translation>Extruder</translation>
    </message>
    <message>
        <source>Platform</source>
        <translation>Asztal</translation>
    </message>
    <message>
        <source>Z -Offset</source>
        <translation>Z-eltolás</translation>
    </message>
    <message>
        <source>Filament</source>
        <translation>Filament</translation>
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
        <translation>OK</translation>
    </message>
    <message>
        <source>Parameter set successfully.</source>
        <translation>Paraméter beállítva.</translation>
    </message>
    <message>
        <source>Parameter set successfully</source>
        <translation>Paraméter beállítva</translation>
    </message>
</context>
<context>
    <name>ProgressDialog</name>
    <message>
        <source>Cancel</source>
        <translation>Mégse</translation>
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
        <translation>Sorozatszám</translation>
    </message>
    <message>
        <source>X</source>
        <translation>X</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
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
        <translation>Vissza</translation>
    </message>
    <message>
        <source>Temperature</source>
        <translation>Hőmérséklet</translation>
    </message>
    <message>
        <source>Wi-Fi</source>
        <translation>Wi-Fi</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Nyelv</translation>
    </message>
    <message>
        <source>Transmission Ratio</source>
        <translation>Lépés/mm</translation>
    </message>
    <message>
        <source>Resume Print</source>
        <translation>Nyomtatás folytatása</translation>
    </message>
    <message>
        <source>Filament Detect</source>
        <translation>Filamentérzékelő</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>Világítás</translation>
    </message>
    <message>
        <source>Buzzer</source>
        <translation>Hangjelző</translation>
    </message>
    <message>
        <source>Factory Reset</source>
        <translation>Gyári visszaállítás</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Információ</translation>
    </message>
    <message>
        <source>Upgrade</source>
        <translation>Frissítés</translation>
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
        <translation>Mind</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Vissza</translation>
    </message>
    <message>
        <source>Please insert USB Disk !</source>
        <translation>Helyezze be az USB-t!</translation>
    </message>
    <message>
        <source>Storage space is not enough</source>
        <translation>Nincs elég tárhely</translation>
    </message>
    <message>
        <source>Copy File...</source>
        <translation>Fájl másolása...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Mégse</translation>
    </message>
    <message>
        <source>Verifying file...</source>
        <translation>Fájl ellenőrzése...</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Copy Failed</source>
        <translation>Másolási hiba</translation>
    </message>
    <message>
        <source>Copy Completed</source>
        <translation>Másolás kész</translation>
    </message>
    <message>
        <source>Are you sure to delete</source>
        <translation>Törlés megerősítése</translation>
    </message>
    <message>
        <source>Are you sure
 to delete the file?</source>
        <translation>Biztosan törli
 a fájlt?</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Deleting...</source>
        <translation>Törlés...</translation>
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
        <translation>Vissza</translation>
    </message>
    <message>
        <source>PLA Preheat Setting</source>
        <translation>PLA előmelegítés</translation>
    </message>
    <message>
        <source>ABS Preheat Setting</source>
        <translation>ABS előmelegítés</translation>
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
        <translation>Alsó szög</translation>
    </message>
    <message>
        <source>Upward Angle</source>
        <translation>Felső szög</translation>
    </message>
    <message>
        <source>StartUpward</source>
        <translation>Felső beállít</translation>
    </message>
    <message>
        <source>StartDownward</source>
        <translation>Alsó beállít</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Vissza</translation>
    </message>
    <message>
        <source>homing, please wait...</source>
        <translation>Kezdőpozícióba áll,
várjon...</translation>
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
        <translation>Melegíti az asztalt?</translation>
    </message>
    <message>
        <source>60℃</source>
        <translation>60℃</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Igen</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nem</translation>
    </message>
</context>
<context>
    <name>TransmissionRatio</name>
    <message>
        <source>Save</source>
        <translation>Mentés</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Vissza</translation>
    </message>
    <message>
        <source>Ratio X</source>
        <translation>X tengely</translation>
    </message>
    <message>
        <source>Ratio Y</source>
        <translation>Y tengely</translation>
    </message>
    <message>
        <source>Ratio Z</source>
        <translation>Z tengely</translation>
    </message>
    <message>
        <source>Ratio E</source>
        <translation>E tengely</translation>
    </message>
    <message>
        <source>Parameter set successfully.</source>
        <translation>Paraméter beállítva.</translation>
    </message>
    <message>
        <source>Parameter set successfully</source>
        <translation>Paraméter beállítva</translation>
    </message>
    <message>
        <source>Parameter not set</source>
        <translation>Paraméter nincs beállítva</translation>
    </message>
</context>
<context>
    <name>TwoButtonDialog</name>
    <message>
        <source>Back</source>
        <translation>Vissza</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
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
        <translation>Vissza</translation>
    </message>
    <message>
        <source>Disk</source>
        <translation>Tárhely</translation>
    </message>
    <message>
        <source>USB Device</source>
        <translation>USB-eszköz</translation>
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
        <translation>Filament eltávolítása</translation>
    </message>
    <message>
        <source>Heating...</source>
        <translation>Melegítés...</translation>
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
        <translation>Mégse</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Vissza</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>Betöltés</translation>
    </message>
    <message>
        <source>Extruder heating...</source>
        <translation>Extruder melegszik...</translation>
    </message>
    <message>
        <source>Unloading the filament
 about 1 minute...</source>
        <translation>Filament eltávolítása,
 kb. 1 perc...</translation>
    </message>
    <message>
        <source>Unloading completed</source>
        <translation>Eltávolítás kész</translation>
    </message>
    <message>
        <source>Abnormal temperature,
Please check the extruder.</source>
        <translation>Hibás hőmérséklet,
Ellenőrizze az extrudert.</translation>
    </message>
    <message>
        <source>Cancel unload</source>
        <translation>Eltávolítás megszakítása</translation>
    </message>
    <message>
        <source>Are you sure to
 cancel unload?</source>
        <translation>Biztosan megszakítja
 az eltávolítást?</translation>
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
        <translation>Vissza</translation>
    </message>
    <message>
        <source>Checking version 
 information...</source>
        <translation>Verzióadatok 
 ellenőrzése...</translation>
    </message>
    <message>
        <source>Poor network, please
check the network and
try again !</source>
        <translation>Gyenge hálózat, kérem
ellenőrizze a hálózatot,
és próbálja újra!</translation>
    </message>
    <message>
        <source>Downloading...</source>
        <translation>Letöltés...</translation>
    </message>
    <message>
        <source>Upgrade Error</source>
        <translation>Frissítési hiba</translation>
    </message>
    <message>
        <source>Installing...</source>
        <translation>Telepítés...</translation>
    </message>
    <message>
        <source>Upgrade completed, 
Please restart the machine！</source>
        <translation>Frissítés kész, 
Indítsa újra a gépet！</translation>
    </message>
    <message>
        <source>It&apos;s the latest version.</source>
        <translation>Ez a legújabb verzió.</translation>
    </message>
    <message>
        <source>kernel downloading...</source>
        <translation>Kernel letöltése...</translation>
    </message>
    <message>
        <source>control downloading...</source>
        <translation>Vezérlő letöltése...</translation>
    </message>
    <message>
        <source>library downloading...</source>
        <translation>Könyvtárak letöltése...</translation>
    </message>
    <message>
        <source>software downloading...</source>
        <translation>Szoftver letöltése...</translation>
    </message>
    <message>
        <source>A new version is found.</source>
        <translation>Új verzió érhető el.</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Megerősítés</translation>
    </message>
    <message>
        <source>A new version is found.
 Upgrade firmware?</source>
        <translation>Új verzió érhető el.
 Frissíti a firmware-t?</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Igen</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nem</translation>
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
        <translation>Nincs kapcsolat</translation>
    </message>
    <message>
        <source>Wi-Fi</source>
        <translation>Wi-Fi</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Vissza</translation>
    </message>
    <message>
        <source>1/1</source>
        <translation>1/1</translation>
    </message>
    <message>
        <source>Scanning…</source>
        <translation>Keresés…</translation>
    </message>
    <message>
        <source>Forget SSID</source>
        <translation>SSID elfelejtése</translation>
    </message>
    <message>
        <source>SSID has been connected</source>
        <translation>SSID csatlakozva</translation>
    </message>
    <message>
        <source>Please retry</source>
        <translation>Próbálja újra</translation>
    </message>
    <message>
        <source>Password is too short</source>
        <translation>Túl rövid jelszó</translation>
    </message>
    <message>
        <source>Password is
 less than 8 characters</source>
        <translation>A jelszó rövidebb
 8 karakternél</translation>
    </message>
    <message>
        <source>Connecting...</source>
        <translation>Csatlakozás...</translation>
    </message>
    <message>
        <source>Connection failed</source>
        <translation>Sikertelen csatlakozás</translation>
    </message>
    <message>
        <source>This connection failed</source>
        <translation>A csatlakozás sikertelen</translation>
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
        <translation>Kalibrálás, várjon...</translation>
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
        <translation>Vissza</translation>
    </message>
    <message>
        <source>Heating, please wait...!</source>
        <translation>Melegítés, várjon...!</translation>
    </message>
    <message>
        <source>Completed!</source>
        <translation>Kész!</translation>
    </message>
</context>
<context>
    <name>myServer</name>
    <message>
        <source>Storage space is not enough</source>
        <translation>Nincs elég tárhely</translation>
    </message>
    <message>
        <source>Receive file</source>
        <translation>Fájl fogadása</translation>
    </message>
    <message>
        <source>Receive file failure</source>
        <translation>Fájlfogadási hiba</translation>
    </message>
    <message>
        <source>Abort file transfer</source>
        <translation>Átvitel megszakadt</translation>
    </message>
    <message>
        <source>CRC ERROR</source>
        <translation>CRC-HIBA</translation>
    </message>
    <message>
        <source>Please check network,
try again!</source>
        <translation>Ellenőrizze a hálózatot,
próbálja újra!</translation>
    </message>
</context>
</TS>
