<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>ABSPreHeat</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;ABS Nozzle Temp&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;ABS Düsentemp.&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;ABS Platform Temp&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;ABS Plattformtemp.&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Sichern</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Zurück</translation>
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
        <translation>Maschinentyp:</translation>
    </message>
    <message>
        <source>Software Version:</source>
        <translation>Softwareversion:</translation>
    </message>
    <message>
        <source>IP Address:</source>
        <translation>IP-Adresse:</translation>
    </message>
    <message>
        <source>Wi-Fi MAC:</source>
        <translation>WLAN-MAC:</translation>
    </message>
    <message>
        <source>Usage Counter:</source>
        <translation>Betriebszeit:</translation>
    </message>
    <message>
        <source>Serial No:</source>
        <translation>Seriennummer:</translation>
    </message>
    <message>
        <source>Momery Remaining:</source>
        <translation>Freier Speicher:</translation>
    </message>
    <message>
        <source>Email:</source>
        <translation>E-Mail:</translation>
    </message>
    <message>
        <source>Website:</source>
        <translation>Website:</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source> hours</source>
        <translation> Stunden</translation>
    </message>
    <message>
        <source>No Network</source>
        <translation>Kein Netzwerk</translation>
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
        <translation>Kein USB-Stick erkannt!</translation>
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
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Build</source>
        <translation>Drucken</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>Adjust servo angle to 
complete program upgrade</source>
        <translation>Servowinkel einstellen, 
um Update abzuschließen</translation>
    </message>
    <message>
        <source>Are you sure to delete</source>
        <translation>Löschen bestätigen</translation>
    </message>
    <message>
        <source>Are you sure
 to delete the file?</source>
        <translation>Datei wirklich
 löschen?</translation>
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
        <source>Copy File</source>
        <translation>Datei kopieren</translation>
    </message>
    <message>
        <source>Waiting...</source>
        <translation>Bitte warten...</translation>
    </message>
    <message>
        <source>Please retry</source>
        <translation>Bitte erneut versuchen</translation>
    </message>
    <message>
        <source>Please insert USB Disk !</source>
        <translation>Bitte USB-Stick einstecken!</translation>
    </message>
    <message>
        <source>Storage space is not enough</source>
        <translation>Nicht genug Speicherplatz</translation>
    </message>
    <message>
        <source>Copying...</source>
        <translation>Kopiere...</translation>
    </message>
    <message>
        <source>Verifying file...</source>
        <translation>Prüfe Datei...</translation>
    </message>
    <message>
        <source>Copy completed</source>
        <translation>Kopieren fertig</translation>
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
        <translation>Druckzeit</translation>
    </message>
    <message>
        <source>Time Remaining</source>
        <translation>Restzeit</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>Stopp</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Optionen</translation>
    </message>
    <message>
        <source>File format error</source>
        <translation>Ungültiges Dateiformat</translation>
    </message>
    <message>
        <source>Print failed to start.
Please try again.</source>
        <translation>Druckstart fehlgeschlagen.
Bitte erneut versuchen.</translation>
    </message>
    <message>
        <source>Out of material.You can
load more material to
continue this print.</source>
        <translation>Filament leer. Bitte
Filament nachladen, um
den Druck fortzusetzen.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Weiter</translation>
    </message>
    <message>
        <source>Pausing...
please wait...</source>
        <translation>Pausiere...
bitte warten...</translation>
    </message>
    <message>
        <source>Prepare to resume...</source>
        <translation>Druck wird fortgesetzt...</translation>
    </message>
    <message>
        <source>No material detected. Please
load material before resuming
the print.</source>
        <translation>Kein Filament erkannt. Bitte
vor dem Fortsetzen Filament
einlegen.</translation>
    </message>
    <message>
        <source>Cancel print job</source>
        <translation>Druck abbrechen</translation>
    </message>
    <message>
        <source>Are you sure to
 cancel print job?</source>
        <translation>Druck wirklich
 abbrechen?</translation>
    </message>
    <message>
        <source>YES</source>
        <translation>JA</translation>
    </message>
    <message>
        <source>NO</source>
        <translation>NEIN</translation>
    </message>
    <message>
        <source>Cancelling Build...</source>
        <translation>Druck wird abgebrochen...</translation>
    </message>
    <message>
        <source>The printer did not
finish stopping.
Please check the printer.</source>
        <translation>Der Drucker hat nicht
vollständig angehalten.
Bitte Drucker prüfen.</translation>
    </message>
    <message>
        <source>Build Completed</source>
        <translation>Druck fertig</translation>
    </message>
    <message>
        <source>Build completed!</source>
        <translation>Druck abgeschlossen!</translation>
    </message>
    <message>
        <source>Abnormally print.
Please check the extruder.</source>
        <translation>Druckfehler.
Bitte Extruder prüfen.</translation>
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
        <translation>Druck pausieren</translation>
    </message>
    <message>
        <source>Pause print job?</source>
        <translation>Druck pausieren?</translation>
    </message>
</context>
<context>
    <name>CExecuteReturnHome</name>
    <message>
        <source>Homing failed</source>
        <translation>Referenzfahrt
fehlgeschlagen</translation>
    </message>
</context>
<context>
    <name>CmdProcess</name>
    <message>
        <source>Copying...</source>
        <translation>Kopiere...</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Copy complete!</source>
        <translation>Kopieren fertig!</translation>
    </message>
    <message>
        <source>Copy failed!</source>
        <translation>Kopierfehler!</translation>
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
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Move</source>
        <translation>Bewegen</translation>
    </message>
    <message>
        <source>Motor</source>
        <translation>Motoren</translation>
    </message>
    <message>
        <source>Homing</source>
        <translation>Referenzfahrt</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>Filament laden</translation>
    </message>
    <message>
        <source>Unload</source>
        <translation>Filament entladen</translation>
    </message>
    <message>
        <source>Preheat</source>
        <translation>Vorheizen</translation>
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
        <translation>Start</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source> Factory Setting</source>
        <translation> Werkseinstellungen</translation>
    </message>
    <message>
        <source>Restored to factory setting.</source>
        <translation>Werkseinstellungen geladen.</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Bestätigen</translation>
    </message>
    <message>
        <source>Restore to factory setting?</source>
        <translation>Werkseinstellungen laden?</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nein</translation>
    </message>
    <message>
        <source>Completed</source>
        <translation>Fertig</translation>
    </message>
    <message>
        <source>Restored to factory setting</source>
        <translation>Werkseinstellungen geladen</translation>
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
        <translation>Referenzfahrt, bitte warten...</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Homing completed</source>
        <translation>Referenzfahrt fertig</translation>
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
        <translation>Zurück</translation>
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
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Cannot load the translation file %1.qm</source>
        <translation>Übersetzung %1.qm nicht ladbar</translation>
    </message>
    <message>
        <source>Cannot load the language %1</source>
        <translation>Sprache %1 nicht ladbar</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Sprache</translation>
    </message>
</context>
<context>
    <name>Leveling</name>
    <message>
        <source>Level</source>
        <translation>Nivellieren</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Z Calibration</source>
        <translation>Z-Kalibrierung</translation>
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
        <translation>Filament laden</translation>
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
        <translation>Aufheizen...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Extruder heating...</source>
        <translation>Extruder heizt auf...</translation>
    </message>
    <message>
        <source>Preheat completed.
 Begin loading...</source>
        <translation>Vorheizen fertig.
 Laden beginnt...</translation>
    </message>
    <message>
        <source>Loading,about 1-2 minute
Press ok when new color appears</source>
        <translation>Lädt, ca. 1-2 Minuten
OK, wenn neue Farbe austritt</translation>
    </message>
    <message>
        <source>ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Abnormal temperature,
please check the extruder.</source>
        <translation>Temperaturfehler,
bitte Extruder prüfen.</translation>
    </message>
    <message>
        <source>Cancel load</source>
        <translation>Laden abbrechen</translation>
    </message>
    <message>
        <source>Are you sure to
 cancel load?</source>
        <translation>Laden wirklich
 abbrechen?</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Board not answering</source>
        <translation>Platine antwortet nicht</translation>
    </message>
    <message>
        <source>Build</source>
        <translation>Drucken</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Optionen</translation>
    </message>
    <message>
        <source>Control</source>
        <translation>Steuerung</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>Nivellieren</translation>
    </message>
    <message>
        <source>MainWindow</source>
        <translation>MainWindow</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>Adjust servo angle to 
complete program upgrade</source>
        <translation>Servowinkel einstellen, 
um Update abzuschließen</translation>
    </message>
    <message>
        <source>Resume the uncompleted
print job?</source>
        <translation>Unterbrochenen Druck
fortsetzen?</translation>
    </message>
    <message>
        <source>YES</source>
        <translation>JA</translation>
    </message>
    <message>
        <source>NO</source>
        <translation>NEIN</translation>
    </message>
    <message>
        <source>USB Disk mount error!
Please try again.</source>
        <translation>USB-Stick nicht lesbar!
Bitte erneut versuchen.</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Bestätigen</translation>
    </message>
    <message>
        <source>A new version is found.
 Update firmware?</source>
        <translation>Neue Version gefunden.
 Firmware aktualisieren?</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nein</translation>
    </message>
    <message>
        <source>A new version is found.</source>
        <translation>Neue Version gefunden.</translation>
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
        <translation>Zurück</translation>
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
        <translation>PLA Düsentemp.</translation>
    </message>
    <message>
        <source>PLA Platform Temp</source>
        <translation>PLA Plattformtemp.</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Sichern</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Zurück</translation>
    </message>
</context>
<context>
    <name>PageFrame</name>
    <message>
        <source>Back</source>
        <translation>Zurück</translation>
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
        <translation>Passende Mutter unter der
Plattform lösen, bis sie
 die Düse berührt.</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Weiter</translation>
    </message>
    <message>
        <source>Pre-adjusting, please wait...</source>
        <translation>Vorjustieren,
bitte warten...</translation>
    </message>
    <message>
        <source>Leveling completed!</source>
        <translation>Nivellieren fertig!</translation>
    </message>
    <message>
        <source>Complete</source>
        <translation>Fertig</translation>
    </message>
    <message>
        <source>Moving to point 2.
Please wait...</source>
        <translation>Fahre zu Punkt 2.
Bitte warten...</translation>
    </message>
    <message>
        <source>Moving to point 3.
Please wait...</source>
        <translation>Fahre zu Punkt 3.
Bitte warten...</translation>
    </message>
    <message>
        <source>Moving to point 4.
Please wait...</source>
        <translation>Fahre zu Punkt 4.
Bitte warten...</translation>
    </message>
    <message>
        <source>Calibration is stored. Extruder is homing...</source>
        <translation>Kalibrierung gespeichert. Referenzfahrt...</translation>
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
        <translation>Zurück</translation>
    </message>
    <message>
        <source>220℃</source>
        <translation>220℃</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Start</translation>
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
        <translation>Abbrechen</translation>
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
        <translation>Zurück</translation>
    </message>
    <message>
        <source>PLA Preheat</source>
        <translation>PLA vorheizen</translation>
    </message>
    <message>
        <source>ABS Preheat</source>
        <translation>ABS vorheizen</translation>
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
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Print Speed</source>
        <translation>Tempo</translation>
    </message>
    <message>
        <source>Extruder</source>
        <translation>Extruder</translation>
    </message>
    <message>
        <source>Platform</source>
        <translation>Plattform</translation>
    </message>
    <message>
        <source>Z -Offset</source>
        <translation>Z-Offset</translation>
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
        <translation>Parameter gespeichert.</translation>
    </message>
    <message>
        <source>Parameter set successfully</source>
        <translation>Parameter gespeichert</translation>
    </message>
</context>
<context>
    <name>ProgressDialog</name>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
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
        <translation>Seriennummer</translation>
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
        <source>Temperature</source>
        <translation>Temperatur</translation>
    </message>
    <message>
        <source>Wi-Fi</source>
        <translation>WLAN</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Sprache</translation>
    </message>
    <message>
        <source>Transmission Ratio</source>
        <translation>Schritte/mm</translation>
    </message>
    <message>
        <source>Resume Print</source>
        <translation>Druck fortsetzen</translation>
    </message>
    <message>
        <source>Filament Detect</source>
        <translation>Filamentsensor</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>Licht</translation>
    </message>
    <message>
        <source>Buzzer</source>
        <translation>Summer</translation>
    </message>
    <message>
        <source>Factory Reset</source>
        <translation>Werkseinstellungen</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Upgrade</source>
        <translation>Aktualisieren</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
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
        <translation>Alle</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Please insert USB Disk !</source>
        <translation>Bitte USB-Stick einstecken!</translation>
    </message>
    <message>
        <source>Storage space is not enough</source>
        <translation>Nicht genug Speicherplatz</translation>
    </message>
    <message>
        <source>Copy File...</source>
        <translation>Datei kopieren...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Verifying file...</source>
        <translation>Prüfe Datei...</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Copy Failed</source>
        <translation>Kopierfehler</translation>
    </message>
    <message>
        <source>Copy Completed</source>
        <translation>Kopieren fertig</translation>
    </message>
    <message>
        <source>Are you sure to delete</source>
        <translation>Löschen bestätigen</translation>
    </message>
    <message>
        <source>Are you sure
 to delete the file?</source>
        <translation>Datei wirklich
 löschen?</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Deleting...</source>
        <translation>Lösche...</translation>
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
        <translation>Zurück</translation>
    </message>
    <message>
        <source>PLA Preheat Setting</source>
        <translation>PLA-Vorheizwerte</translation>
    </message>
    <message>
        <source>ABS Preheat Setting</source>
        <translation>ABS-Vorheizwerte</translation>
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
        <translation>Winkel unten</translation>
    </message>
    <message>
        <source>Upward Angle</source>
        <translation>Winkel oben</translation>
    </message>
    <message>
        <source>StartUpward</source>
        <translation>Oben setzen</translation>
    </message>
    <message>
        <source>StartDownward</source>
        <translation>Unten setzen</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>homing, please wait...</source>
        <translation>Referenzfahrt,
bitte warten...</translation>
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
        <translation>Plattform aufheizen?</translation>
    </message>
    <message>
        <source>60℃</source>
        <translation>60℃</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nein</translation>
    </message>
</context>
<context>
    <name>TransmissionRatio</name>
    <message>
        <source>Save</source>
        <translation>Sichern</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Ratio X</source>
        <translation>Achse X</translation>
    </message>
    <message>
        <source>Ratio Y</source>
        <translation>Achse Y</translation>
    </message>
    <message>
        <source>Ratio Z</source>
        <translation>Achse Z</translation>
    </message>
    <message>
        <source>Ratio E</source>
        <translation>Achse E</translation>
    </message>
    <message>
        <source>Parameter set successfully.</source>
        <translation>Parameter gespeichert.</translation>
    </message>
    <message>
        <source>Parameter set successfully</source>
        <translation>Parameter gespeichert</translation>
    </message>
    <message>
        <source>Parameter not set</source>
        <translation>Parameter nicht gespeichert</translation>
    </message>
</context>
<context>
    <name>TwoButtonDialog</name>
    <message>
        <source>Back</source>
        <translation>Zurück</translation>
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
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Disk</source>
        <translation>Speicher</translation>
    </message>
    <message>
        <source>USB Device</source>
        <translation>USB-Stick</translation>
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
        <translation>Filament entladen</translation>
    </message>
    <message>
        <source>Heating...</source>
        <translation>Aufheizen...</translation>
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
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>Laden</translation>
    </message>
    <message>
        <source>Extruder heating...</source>
        <translation>Extruder heizt auf...</translation>
    </message>
    <message>
        <source>Unloading the filament
 about 1 minute...</source>
        <translation>Filament wird entladen,
 ca. 1 Minute...</translation>
    </message>
    <message>
        <source>Unloading completed</source>
        <translation>Entladen fertig</translation>
    </message>
    <message>
        <source>Abnormal temperature,
Please check the extruder.</source>
        <translation>Temperaturfehler,
Bitte Extruder prüfen.</translation>
    </message>
    <message>
        <source>Cancel unload</source>
        <translation>Entladen abbrechen</translation>
    </message>
    <message>
        <source>Are you sure to
 cancel unload?</source>
        <translation>Entladen wirklich
 abbrechen?</translation>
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
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Checking version 
 information...</source>
        <translation>Versionsinfo 
 wird geprüft...</translation>
    </message>
    <message>
        <source>Poor network, please
check the network and
try again !</source>
        <translation>Schlechtes Netz, bitte
Netzwerk prüfen und
erneut versuchen!</translation>
    </message>
    <message>
        <source>Downloading...</source>
        <translation>Herunterladen...</translation>
    </message>
    <message>
        <source>Upgrade Error</source>
        <translation>Update-Fehler</translation>
    </message>
    <message>
        <source>Installing...</source>
        <translation>Installiere...</translation>
    </message>
    <message>
        <source>Upgrade completed, 
Please restart the machine！</source>
        <translation>Update fertig, 
Bitte Gerät neu starten！</translation>
    </message>
    <message>
        <source>It&apos;s the latest version.</source>
        <translation>Neueste Version installiert.</translation>
    </message>
    <message>
        <source>kernel downloading...</source>
        <translation>Lade Kernel...</translation>
    </message>
    <message>
        <source>control downloading...</source>
        <translation>Lade Steuerung...</translation>
    </message>
    <message>
        <source>library downloading...</source>
        <translation>Lade Bibliotheken...</translation>
    </message>
    <message>
        <source>software downloading...</source>
        <translation>Lade Software...</translation>
    </message>
    <message>
        <source>A new version is found.</source>
        <translation>Neue Version gefunden.</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Bestätigen</translation>
    </message>
    <message>
        <source>A new version is found.
 Upgrade firmware?</source>
        <translation>Neue Version gefunden.
 Firmware aktualisieren?</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nein</translation>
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
        <translation>Nicht verbunden</translation>
    </message>
    <message>
        <source>Wi-Fi</source>
        <translation>WLAN</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>1/1</source>
        <translation>1/1</translation>
    </message>
    <message>
        <source>Scanning…</source>
        <translation>Suche…</translation>
    </message>
    <message>
        <source>Forget SSID</source>
        <translation>SSID vergessen</translation>
    </message>
    <message>
        <source>SSID has been connected</source>
        <translation>SSID ist verbunden</translation>
    </message>
    <message>
        <source>Please retry</source>
        <translation>Bitte erneut versuchen</translation>
    </message>
    <message>
        <source>Password is too short</source>
        <translation>Passwort zu kurz</translation>
    </message>
    <message>
        <source>Password is
 less than 8 characters</source>
        <translation>Passwort hat
 weniger als 8 Zeichen</translation>
    </message>
    <message>
        <source>Connecting...</source>
        <translation>Verbinde...</translation>
    </message>
    <message>
        <source>Connection failed</source>
        <translation>Verbindung fehlgeschlagen</translation>
    </message>
    <message>
        <source>This connection failed</source>
        <translation>Verbindung fehlgeschlagen</translation>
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
        <translation>Kalibriere, bitte warten...</translation>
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
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Heating, please wait...!</source>
        <translation>Heizen, bitte warten...!</translation>
    </message>
    <message>
        <source>Completed!</source>
        <translation>Fertig!</translation>
    </message>
</context>
<context>
    <name>myServer</name>
    <message>
        <source>Storage space is not enough</source>
        <translation>Nicht genug Speicherplatz</translation>
    </message>
    <message>
        <source>Receive file</source>
        <translation>Empfange Datei</translation>
    </message>
    <message>
        <source>Receive file failure</source>
        <translation>Empfang fehlgeschlagen</translation>
    </message>
    <message>
        <source>Abort file transfer</source>
        <translation>Übertragung abgebrochen</translation>
    </message>
    <message>
        <source>CRC ERROR</source>
        <translation>CRC-FEHLER</translation>
    </message>
    <message>
        <source>Please check network,
try again!</source>
        <translation>Bitte Netzwerk prüfen,
erneut versuchen!</translation>
    </message>
</context>
</TS>
