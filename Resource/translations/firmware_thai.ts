<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="th">
<context>
    <name>ABSPreHeat</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;ABS Nozzle Temp&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;อุณหภูมิหัวฉีด ABS&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;ABS Platform Temp&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;อุณหภูมิฐานพิมพ์ ABS&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>บันทึก</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>กลับ</translation>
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
        <translation>รุ่นเครื่อง:</translation>
    </message>
    <message>
        <source>Software Version:</source>
        <translation>เวอร์ชันซอฟต์แวร์:</translation>
    </message>
    <message>
        <source>IP Address:</source>
        <translation>ที่อยู่ IP:</translation>
    </message>
    <message>
        <source>Wi-Fi MAC:</source>
        <translation>Wi-Fi MAC:</translation>
    </message>
    <message>
        <source>Usage Counter:</source>
        <translation>เวลาใช้งาน:</translation>
    </message>
    <message>
        <source>Serial No:</source>
        <translation>หมายเลขเครื่อง:</translation>
    </message>
    <message>
        <source>Momery Remaining:</source>
        <translation>หน่วยความจำเหลือ:</translation>
    </message>
    <message>
        <source>Email:</source>
        <translation>อีเมล:</translation>
    </message>
    <message>
        <source>Website:</source>
        <translation>เว็บไซต์:</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>กลับ</translation>
    </message>
    <message>
        <source> hours</source>
        <translation> ชั่วโมง</translation>
    </message>
    <message>
        <source>No Network</source>
        <translation>ไม่มีเครือข่าย</translation>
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
        <translation>ไม่พบแฟลชไดรฟ์ USB!</translation>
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
        <translation>ตกลง</translation>
    </message>
</context>
<context>
    <name>AdjustAngleDialog</name>
    <message>
        <source>OK</source>
        <translation>ตกลง</translation>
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
        <translation>กลับ</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>คัดลอก</translation>
    </message>
    <message>
        <source>Build</source>
        <translation>พิมพ์</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>ลบ</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>คำเตือน</translation>
    </message>
    <message>
        <source>Adjust servo angle to 
complete program upgrade</source>
        <translation>ปรับมุมเซอร์โว 
เพื่ออัปเกรดให้เสร็จสิ้น</translation>
    </message>
    <message>
        <source>Are you sure to delete</source>
        <translation>ยืนยันการลบ</translation>
    </message>
    <message>
        <source>Are you sure
 to delete the file?</source>
        <translation>ต้องการลบ
 ไฟล์นี้หรือไม่?</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>ตกลง</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>ยกเลิก</translation>
    </message>
    <message>
        <source>Copy File</source>
        <translation>คัดลอกไฟล์</translation>
    </message>
    <message>
        <source>Waiting...</source>
        <translation>กำลังรอ...</translation>
    </message>
    <message>
        <source>Please retry</source>
        <translation>โปรดลองอีกครั้ง</translation>
    </message>
    <message>
        <source>Please insert USB Disk !</source>
        <translation>โปรดเสียบดิสก์ USB !</translation>
    </message>
    <message>
        <source>Storage space is not enough</source>
        <translation>พื้นที่จัดเก็บไม่พอ</translation>
    </message>
    <message>
        <source>Copying...</source>
        <translation>กำลังคัดลอก...</translation>
    </message>
    <message>
        <source>Verifying file...</source>
        <translation>กำลังตรวจสอบไฟล์...</translation>
    </message>
    <message>
        <source>Copy completed</source>
        <translation>คัดลอกเสร็จแล้ว</translation>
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
        <translation>เวลาพิมพ์</translation>
    </message>
    <message>
        <source>Time Remaining</source>
        <translation>เวลาที่เหลือ</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>หยุด</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>พัก</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>ตั้งค่า</translation>
    </message>
    <message>
        <source>File format error</source>
        <translation>รูปแบบไฟล์ไม่ถูกต้อง</translation>
    </message>
    <message>
        <source>Print failed to start.
Please try again.</source>
        <translation>เริ่มพิมพ์ไม่สำเร็จ
โปรดลองอีกครั้ง</translation>
    </message>
    <message>
        <source>Out of material.You can
load more material to
continue this print.</source>
        <translation>เส้นพลาสติกหมด
ใส่เส้นเพิ่มเพื่อ
พิมพ์งานนี้ต่อได้</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>ตกลง</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>พิมพ์ต่อ</translation>
    </message>
    <message>
        <source>Pausing...
please wait...</source>
        <translation>กำลังพัก...
โปรดรอสักครู่...</translation>
    </message>
    <message>
        <source>Prepare to resume...</source>
        <translation>กำลังเตรียมพิมพ์ต่อ...</translation>
    </message>
    <message>
        <source>No material detected. Please
load material before resuming
the print.</source>
        <translation>ไม่พบเส้นพลาสติก
โปรดใส่เส้นก่อน
พิมพ์ต่อ</translation>
    </message>
    <message>
        <source>Cancel print job</source>
        <translation>ยกเลิกงานพิมพ์</translation>
    </message>
    <message>
        <source>Are you sure to
 cancel print job?</source>
        <translation>ต้องการยกเลิก
 งานพิมพ์หรือไม่?</translation>
    </message>
    <message>
        <source>YES</source>
        <translation>ใช่</translation>
    </message>
    <message>
        <source>NO</source>
        <translation>ไม่</translation>
    </message>
    <message>
        <source>Cancelling Build...</source>
        <translation>กำลังยกเลิกงานพิมพ์...</translation>
    </message>
    <message>
        <source>The printer did not
finish stopping.
Please check the printer.</source>
        <translation>เครื่องพิมพ์หยุด
ไม่สมบูรณ์
โปรดตรวจสอบเครื่องพิมพ์</translation>
    </message>
    <message>
        <source>Build Completed</source>
        <translation>พิมพ์เสร็จแล้ว</translation>
    </message>
    <message>
        <source>Build completed!</source>
        <translation>พิมพ์เสร็จแล้ว!</translation>
    </message>
    <message>
        <source>Abnormally print.
Please check the extruder.</source>
        <translation>การพิมพ์ผิดปกติ
โปรดตรวจสอบหัวฉีด</translation>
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
        <translation>พักงานพิมพ์</translation>
    </message>
    <message>
        <source>Pause print job?</source>
        <translation>พักงานพิมพ์หรือไม่?</translation>
    </message>
</context>
<context>
    <name>CExecuteReturnHome</name>
    <message>
        <source>Homing failed</source>
        <translation>กลับจุดเริ่มต้นไม่สำเร็จ</translation>
    </message>
</context>
<context>
    <name>CmdProcess</name>
    <message>
        <source>Copying...</source>
        <translation>กำลังคัดลอก...</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>คัดลอก</translation>
    </message>
    <message>
        <source>Copy complete!</source>
        <translation>คัดลอกเสร็จแล้ว!</translation>
    </message>
    <message>
        <source>Copy failed!</source>
        <translation>คัดลอกไม่สำเร็จ!</translation>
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
        <translation>กลับ</translation>
    </message>
    <message>
        <source>Move</source>
        <translation>ขยับแกน</translation>
    </message>
    <message>
        <source>Motor</source>
        <translation>มอเตอร์</translation>
    </message>
    <message>
        <source>Homing</source>
        <translation>กลับจุดเริ่มต้น</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>ใส่เส้น</translation>
    </message>
    <message>
        <source>Unload</source>
        <translation>ถอดเส้น</translation>
    </message>
    <message>
        <source>Preheat</source>
        <translation>อุ่นเครื่อง</translation>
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
        <translation>เริ่ม</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>กลับ</translation>
    </message>
    <message>
        <source> Factory Setting</source>
        <translation> ค่าจากโรงงาน</translation>
    </message>
    <message>
        <source>Restored to factory setting.</source>
        <translation>คืนค่าโรงงานแล้ว</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>ยืนยัน</translation>
    </message>
    <message>
        <source>Restore to factory setting?</source>
        <translation>คืนค่าโรงงานหรือไม่?</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>ใช่</translation>
    </message>
    <message>
        <source>No</source>
        <translation>ไม่</translation>
    </message>
    <message>
        <source>Completed</source>
        <translation>เสร็จสิ้น</translation>
    </message>
    <message>
        <source>Restored to factory setting</source>
        <translation>คืนค่าโรงงานแล้ว</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>ตกลง</translation>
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
        <translation>กำลังกลับจุดเริ่มต้น โปรดรอ...</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>กลับ</translation>
    </message>
    <message>
        <source>Homing completed</source>
        <translation>กลับจุดเริ่มต้นแล้ว</translation>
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
        <translation>กลับ</translation>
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
        <translation>กลับ</translation>
    </message>
    <message>
        <source>Cannot load the translation file %1.qm</source>
        <translation>โหลดไฟล์แปล %1.qm ไม่ได้</translation>
    </message>
    <message>
        <source>Cannot load the language %1</source>
        <translation>โหลดภาษา %1 ไม่ได้</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>ภาษา</translation>
    </message>
</context>
<context>
    <name>Leveling</name>
    <message>
        <source>Level</source>
        <translation>ปรับระดับ</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>กลับ</translation>
    </message>
    <message>
        <source>Z Calibration</source>
        <translation>ปรับเทียบแกน Z</translation>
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
        <translation>ใส่เส้น</translation>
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
        <translation>กำลังอุ่น...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>ยกเลิก</translation>
    </message>
    <message>
        <source>Extruder heating...</source>
        <translation>กำลังอุ่นหัวฉีด...</translation>
    </message>
    <message>
        <source>Preheat completed.
 Begin loading...</source>
        <translation>อุ่นเสร็จแล้ว
 เริ่มใส่เส้น...</translation>
    </message>
    <message>
        <source>Loading,about 1-2 minute
Press ok when new color appears</source>
        <translation>กำลังใส่เส้น ประมาณ 1-2 นาที
กด ตกลง เมื่อสีใหม่ออกมา</translation>
    </message>
    <message>
        <source>ok</source>
        <translation>ตกลง</translation>
    </message>
    <message>
        <source>Abnormal temperature,
please check the extruder.</source>
        <translation>อุณหภูมิผิดปกติ
โปรดตรวจสอบหัวฉีด</translation>
    </message>
    <message>
        <source>Cancel load</source>
        <translation>ยกเลิกการใส่เส้น</translation>
    </message>
    <message>
        <source>Are you sure to
 cancel load?</source>
        <translation>ต้องการยกเลิก
 การใส่เส้นหรือไม่?</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Board not answering</source>
        <translation>บอร์ดไม่ตอบสนอง</translation>
    </message>
    <message>
        <source>MainWindow</source>
        <translation>MainWindow</translation>
    </message>
    <message>
        <source>Build</source>
        <translation>พิมพ์</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>ตั้งค่า</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>ปรับระดับ</translation>
    </message>
    <message>
        <source>Control</source>
        <translation>ควบคุม</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>คำเตือน</translation>
    </message>
    <message>
        <source>Adjust servo angle to 
complete program upgrade</source>
        <translation>ปรับมุมเซอร์โว 
เพื่ออัปเกรดให้เสร็จสิ้น</translation>
    </message>
    <message>
        <source>Resume the uncompleted
print job?</source>
        <translation>พิมพ์งานที่ค้างอยู่
ต่อหรือไม่?</translation>
    </message>
    <message>
        <source>YES</source>
        <translation>ใช่</translation>
    </message>
    <message>
        <source>NO</source>
        <translation>ไม่</translation>
    </message>
    <message>
        <source>USB Disk mount error!
Please try again.</source>
        <translation>เมานต์ดิสก์ USB ผิดพลาด!
โปรดลองอีกครั้ง</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>ยืนยัน</translation>
    </message>
    <message>
        <source>A new version is found.
 Update firmware?</source>
        <translation>พบเวอร์ชันใหม่
 อัปเดตเฟิร์มแวร์หรือไม่?</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>ใช่</translation>
    </message>
    <message>
        <source>No</source>
        <translation>ไม่</translation>
    </message>
    <message>
        <source>A new version is found.</source>
        <translation>พบเวอร์ชันใหม่</translation>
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
        <translation>กลับ</translation>
    </message>
</context>
<context>
    <name>OneButtonDialog</name>
    <message>
        <source>OK</source>
        <translation>ตกลง</translation>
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
        <translation>อุณหภูมิหัวฉีด PLA</translation>
    </message>
    <message>
        <source>PLA Platform Temp</source>
        <translation>อุณหภูมิฐานพิมพ์ PLA</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>บันทึก</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>กลับ</translation>
    </message>
</context>
<context>
    <name>PageFrame</name>
    <message>
        <source>Back</source>
        <translation>กลับ</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>ตกลง</translation>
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
        <translation>คลายน็อตใต้ฐานพิมพ์
ที่จุดนี้จนฐานแตะ
 หัวฉีด</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>ตกลง</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>กลับ</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>ถัดไป</translation>
    </message>
    <message>
        <source>Pre-adjusting, please wait...</source>
        <translation>กำลังปรับเบื้องต้น
โปรดรอ...</translation>
    </message>
    <message>
        <source>Leveling completed!</source>
        <translation>ปรับระดับเสร็จแล้ว!</translation>
    </message>
    <message>
        <source>Complete</source>
        <translation>เสร็จสิ้น</translation>
    </message>
    <message>
        <source>Moving to point 2.
Please wait...</source>
        <translation>กำลังไปจุดที่ 2
โปรดรอ...</translation>
    </message>
    <message>
        <source>Moving to point 3.
Please wait...</source>
        <translation>กำลังไปจุดที่ 3
โปรดรอ...</translation>
    </message>
    <message>
        <source>Moving to point 4.
Please wait...</source>
        <translation>กำลังไปจุดที่ 4
โปรดรอ...</translation>
    </message>
    <message>
        <source>Calibration is stored. Extruder is homing...</source>
        <translation>บันทึกค่าแล้ว หัวฉีดกำลังกลับจุดเริ่มต้น...</translation>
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
        <translation>กลับ</translation>
    </message>
    <message>
        <source>220℃</source>
        <translation>220℃</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>เริ่ม</translation>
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
        <translation>ยกเลิก</translation>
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
        <translation>กลับ</translation>
    </message>
    <message>
        <source>PLA Preheat</source>
        <translation>อุ่น PLA</translation>
    </message>
    <message>
        <source>ABS Preheat</source>
        <translation>อุ่น ABS</translation>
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
        <translation>กลับ</translation>
    </message>
    <message>
        <source>Print Speed</source>
        <translation>ความเร็วพิมพ์</translation>
    </message>
    <message>
        <source>Extruder</source>
        <translation>หัวฉีด</translation>
    </message>
    <message>
        <source>Platform</source>
        <translation>ฐานพิมพ์</translation>
    </message>
    <message>
        <source>Z -Offset</source>
        <translation>ชดเชย Z</translation>
    </message>
    <message>
        <source>Filament</source>
        <translation>อัตราไหล</translation>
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
        <translation>ตกลง</translation>
    </message>
    <message>
        <source>Parameter set successfully.</source>
        <translation>ตั้งค่าสำเร็จ</translation>
    </message>
    <message>
        <source>Parameter set successfully</source>
        <translation>ตั้งค่าสำเร็จ</translation>
    </message>
</context>
<context>
    <name>ProgressDialog</name>
    <message>
        <source>Cancel</source>
        <translation>ยกเลิก</translation>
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
        <translation>หมายเลขเครื่อง</translation>
    </message>
    <message>
        <source>X</source>
        <translation>X</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>ตกลง</translation>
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
        <translation>กลับ</translation>
    </message>
    <message>
        <source>Temperature</source>
        <translation>อุณหภูมิ</translation>
    </message>
    <message>
        <source>Wi-Fi</source>
        <translation>Wi-Fi</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>ภาษา</translation>
    </message>
    <message>
        <source>Transmission Ratio</source>
        <translation>สเต็ป/มม. ของแกน</translation>
    </message>
    <message>
        <source>Resume Print</source>
        <translation>พิมพ์ต่อ</translation>
    </message>
    <message>
        <source>Filament Detect</source>
        <translation>ตรวจจับเส้น</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>ไฟส่องสว่าง</translation>
    </message>
    <message>
        <source>Buzzer</source>
        <translation>เสียงเตือน</translation>
    </message>
    <message>
        <source>Factory Reset</source>
        <translation>คืนค่าโรงงาน</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>ข้อมูล</translation>
    </message>
    <message>
        <source>Upgrade</source>
        <translation>อัปเกรด</translation>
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
        <translation>ทั้งหมด</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>กลับ</translation>
    </message>
    <message>
        <source>Please insert USB Disk !</source>
        <translation>โปรดเสียบดิสก์ USB !</translation>
    </message>
    <message>
        <source>Storage space is not enough</source>
        <translation>พื้นที่จัดเก็บไม่พอ</translation>
    </message>
    <message>
        <source>Copy File...</source>
        <translation>คัดลอกไฟล์...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>ยกเลิก</translation>
    </message>
    <message>
        <source>Verifying file...</source>
        <translation>กำลังตรวจสอบไฟล์...</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>ตกลง</translation>
    </message>
    <message>
        <source>Copy Failed</source>
        <translation>คัดลอกไม่สำเร็จ</translation>
    </message>
    <message>
        <source>Copy Completed</source>
        <translation>คัดลอกเสร็จแล้ว</translation>
    </message>
    <message>
        <source>Are you sure to delete</source>
        <translation>ยืนยันการลบ</translation>
    </message>
    <message>
        <source>Are you sure
 to delete the file?</source>
        <translation>ต้องการลบ
 ไฟล์นี้หรือไม่?</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>ตกลง</translation>
    </message>
    <message>
        <source>Deleting...</source>
        <translation>กำลังลบ...</translation>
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
        <translation>กลับ</translation>
    </message>
    <message>
        <source>PLA Preheat Setting</source>
        <translation>ตั้งค่าอุ่น PLA</translation>
    </message>
    <message>
        <source>ABS Preheat Setting</source>
        <translation>ตั้งค่าอุ่น ABS</translation>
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
        <translation>มุมลง</translation>
    </message>
    <message>
        <source>Upward Angle</source>
        <translation>มุมขึ้น</translation>
    </message>
    <message>
        <source>StartUpward</source>
        <translation>ตั้งมุมขึ้น</translation>
    </message>
    <message>
        <source>StartDownward</source>
        <translation>ตั้งมุมลง</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>กลับ</translation>
    </message>
    <message>
        <source>homing, please wait...</source>
        <translation>กำลังกลับจุดเริ่มต้น
โปรดรอ...</translation>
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
        <translation>อุ่นฐานพิมพ์หรือไม่?</translation>
    </message>
    <message>
        <source>60℃</source>
        <translation>60℃</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>ใช่</translation>
    </message>
    <message>
        <source>No</source>
        <translation>ไม่</translation>
    </message>
</context>
<context>
    <name>TransmissionRatio</name>
    <message>
        <source>Save</source>
        <translation>บันทึก</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>กลับ</translation>
    </message>
    <message>
        <source>Ratio X</source>
        <translation>แกน X</translation>
    </message>
    <message>
        <source>Ratio Y</source>
        <translation>แกน Y</translation>
    </message>
    <message>
        <source>Ratio Z</source>
        <translation>แกน Z</translation>
    </message>
    <message>
        <source>Ratio E</source>
        <translation>แกน E</translation>
    </message>
    <message>
        <source>Parameter set successfully.</source>
        <translation>ตั้งค่าสำเร็จ</translation>
    </message>
    <message>
        <source>Parameter set successfully</source>
        <translation>ตั้งค่าสำเร็จ</translation>
    </message>
    <message>
        <source>Parameter not set</source>
        <translation>ตั้งค่าไม่สำเร็จ</translation>
    </message>
</context>
<context>
    <name>TwoButtonDialog</name>
    <message>
        <source>Back</source>
        <translation>กลับ</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>ตกลง</translation>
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
        <translation>กลับ</translation>
    </message>
    <message>
        <source>Disk</source>
        <translation>หน่วยความจำ</translation>
    </message>
    <message>
        <source>USB Device</source>
        <translation>อุปกรณ์ USB</translation>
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
        <translation>ถอดเส้น</translation>
    </message>
    <message>
        <source>Heating...</source>
        <translation>กำลังอุ่น...</translation>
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
        <translation>ยกเลิก</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>กลับ</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>ใส่เส้น</translation>
    </message>
    <message>
        <source>Extruder heating...</source>
        <translation>กำลังอุ่นหัวฉีด...</translation>
    </message>
    <message>
        <source>Unloading the filament
 about 1 minute...</source>
        <translation>กำลังถอดเส้นพลาสติก
 ประมาณ 1 นาที...</translation>
    </message>
    <message>
        <source>Unloading completed</source>
        <translation>ถอดเส้นเสร็จแล้ว</translation>
    </message>
    <message>
        <source>Abnormal temperature,
Please check the extruder.</source>
        <translation>อุณหภูมิผิดปกติ
โปรดตรวจสอบหัวฉีด</translation>
    </message>
    <message>
        <source>Cancel unload</source>
        <translation>ยกเลิกการถอดเส้น</translation>
    </message>
    <message>
        <source>Are you sure to
 cancel unload?</source>
        <translation>ต้องการยกเลิก
 การถอดเส้นหรือไม่?</translation>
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
        <translation>กลับ</translation>
    </message>
    <message>
        <source>Checking version 
 information...</source>
        <translation>กำลังตรวจสอบ 
 ข้อมูลเวอร์ชัน...</translation>
    </message>
    <message>
        <source>Poor network, please
check the network and
try again !</source>
        <translation>เครือข่ายไม่เสถียร
โปรดตรวจสอบเครือข่าย
แล้วลองอีกครั้ง !</translation>
    </message>
    <message>
        <source>Downloading...</source>
        <translation>กำลังดาวน์โหลด...</translation>
    </message>
    <message>
        <source>Upgrade Error</source>
        <translation>อัปเกรดผิดพลาด</translation>
    </message>
    <message>
        <source>Installing...</source>
        <translation>กำลังติดตั้ง...</translation>
    </message>
    <message>
        <source>Upgrade completed, 
Please restart the machine！</source>
        <translation>อัปเกรดเสร็จแล้ว 
โปรดรีสตาร์ทเครื่อง！</translation>
    </message>
    <message>
        <source>It&apos;s the latest version.</source>
        <translation>เป็นเวอร์ชันล่าสุดแล้ว</translation>
    </message>
    <message>
        <source>kernel downloading...</source>
        <translation>กำลังดาวน์โหลดเคอร์เนล...</translation>
    </message>
    <message>
        <source>control downloading...</source>
        <translation>กำลังดาวน์โหลดส่วนควบคุม...</translation>
    </message>
    <message>
        <source>library downloading...</source>
        <translation>กำลังดาวน์โหลดไลบรารี...</translation>
    </message>
    <message>
        <source>software downloading...</source>
        <translation>กำลังดาวน์โหลดซอฟต์แวร์...</translation>
    </message>
    <message>
        <source>A new version is found.</source>
        <translation>พบเวอร์ชันใหม่</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>ยืนยัน</translation>
    </message>
    <message>
        <source>A new version is found.
 Upgrade firmware?</source>
        <translation>พบเวอร์ชันใหม่
 อัปเกรดเฟิร์มแวร์หรือไม่?</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>ใช่</translation>
    </message>
    <message>
        <source>No</source>
        <translation>ไม่</translation>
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
        <translation>ไม่ได้เชื่อมต่อ</translation>
    </message>
    <message>
        <source>Wi-Fi</source>
        <translation>Wi-Fi</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>กลับ</translation>
    </message>
    <message>
        <source>1/1</source>
        <translation>1/1</translation>
    </message>
    <message>
        <source>Scanning…</source>
        <translation>กำลังสแกน…</translation>
    </message>
    <message>
        <source>Forget SSID</source>
        <translation>ลืม SSID</translation>
    </message>
    <message>
        <source>SSID has been connected</source>
        <translation>เชื่อมต่อ SSID นี้แล้ว</translation>
    </message>
    <message>
        <source>Please retry</source>
        <translation>โปรดลองอีกครั้ง</translation>
    </message>
    <message>
        <source>Password is too short</source>
        <translation>รหัสผ่านสั้นเกินไป</translation>
    </message>
    <message>
        <source>Password is
 less than 8 characters</source>
        <translation>รหัสผ่าน
 น้อยกว่า 8 ตัวอักษร</translation>
    </message>
    <message>
        <source>Connecting...</source>
        <translation>กำลังเชื่อมต่อ...</translation>
    </message>
    <message>
        <source>Connection failed</source>
        <translation>เชื่อมต่อไม่สำเร็จ</translation>
    </message>
    <message>
        <source>This connection failed</source>
        <translation>การเชื่อมต่อนี้ล้มเหลว</translation>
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
        <translation>กำลังปรับเทียบ โปรดรอ...</translation>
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
        <translation>กลับ</translation>
    </message>
    <message>
        <source>Heating, please wait...!</source>
        <translation>กำลังอุ่น โปรดรอ...!</translation>
    </message>
    <message>
        <source>Completed!</source>
        <translation>เสร็จสิ้น!</translation>
    </message>
</context>
<context>
    <name>myServer</name>
    <message>
        <source>Storage space is not enough</source>
        <translation>พื้นที่จัดเก็บไม่พอ</translation>
    </message>
    <message>
        <source>Receive file</source>
        <translation>รับไฟล์</translation>
    </message>
    <message>
        <source>Receive file failure</source>
        <translation>รับไฟล์ไม่สำเร็จ</translation>
    </message>
    <message>
        <source>Abort file transfer</source>
        <translation>ยกเลิกการส่งไฟล์แล้ว</translation>
    </message>
    <message>
        <source>CRC ERROR</source>
        <translation>CRC ผิดพลาด</translation>
    </message>
    <message>
        <source>Please check network,
try again!</source>
        <translation>โปรดตรวจสอบเครือข่าย
แล้วลองอีกครั้ง!</translation>
    </message>
</context>
</TS>
