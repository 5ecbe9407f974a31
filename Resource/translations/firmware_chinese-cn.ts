<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>ABSPreHeat</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;ABS Nozzle Temp&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;ABS喷头温度&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;ABS Platform Temp&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;ABS热床温度&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>返回</translation>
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
        <translation>机器型号：</translation>
    </message>
    <message>
        <source>Software Version:</source>
        <translation>软件版本：</translation>
    </message>
    <message>
        <source>IP Address:</source>
        <translation>IP地址：</translation>
    </message>
    <message>
        <source>Wi-Fi MAC:</source>
        <translation>Wi-Fi MAC：</translation>
    </message>
    <message>
        <source>Usage Counter:</source>
        <translation>使用时长：</translation>
    </message>
    <message>
        <source>Serial No:</source>
        <translation>序列号：</translation>
    </message>
    <message>
        <source>Momery Remaining:</source>
        <translation>剩余空间：</translation>
    </message>
    <message>
        <source>Email:</source>
        <translation>邮箱：</translation>
    </message>
    <message>
        <source>Website:</source>
        <translation>网址：</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>返回</translation>
    </message>
    <message>
        <source> hours</source>
        <translation> 小时</translation>
    </message>
    <message>
        <source>No Network</source>
        <translation>无网络</translation>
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
        <translation>未检测到U盘！</translation>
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
        <translation>确定</translation>
    </message>
</context>
<context>
    <name>AdjustAngleDialog</name>
    <message>
        <source>OK</source>
        <translation>确定</translation>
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
        <translation>返回</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>复制</translation>
    </message>
    <message>
        <source>Build</source>
        <translation>打印</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Adjust servo angle to 
complete program upgrade</source>
        <translation>请调整舵机角度
以完成程序升级</translation>
    </message>
    <message>
        <source>Are you sure to delete</source>
        <translation>确认删除</translation>
    </message>
    <message>
        <source>Are you sure
 to delete the file?</source>
        <translation>确定要删除
该文件吗？</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Copy File</source>
        <translation>复制文件</translation>
    </message>
    <message>
        <source>Waiting...</source>
        <translation>请稍候...</translation>
    </message>
    <message>
        <source>Please retry</source>
        <translation>请重试</translation>
    </message>
    <message>
        <source>Please insert USB Disk !</source>
        <translation>请插入U盘！</translation>
    </message>
    <message>
        <source>Storage space is not enough</source>
        <translation>存储空间不足</translation>
    </message>
    <message>
        <source>Copying...</source>
        <translation>复制中...</translation>
    </message>
    <message>
        <source>Verifying file...</source>
        <translation>正在校验文件...</translation>
    </message>
    <message>
        <source>Copy completed</source>
        <translation>复制完成</translation>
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
        <translation>打印用时</translation>
    </message>
    <message>
        <source>Time Remaining</source>
        <translation>剩余时间</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>暂停</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>File format error</source>
        <translation>文件格式错误</translation>
    </message>
    <message>
        <source>Print failed to start.
Please try again.</source>
        <translation>打印启动失败。
请重试。</translation>
    </message>
    <message>
        <source>Out of material.You can
load more material to
continue this print.</source>
        <translation>耗材已用完。
装入新耗材后
可继续打印。</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>打印</translation>
    </message>
    <message>
        <source>Pausing...
please wait...</source>
        <translation>正在暂停...
请稍候...</translation>
    </message>
    <message>
        <source>Prepare to resume...</source>
        <translation>准备继续打印...</translation>
    </message>
    <message>
        <source>No material detected. Please
load material before resuming
the print.</source>
        <translation>未检测到耗材。
请先装入耗材
再继续打印。</translation>
    </message>
    <message>
        <source>Cancel print job</source>
        <translation>取消打印</translation>
    </message>
    <message>
        <source>Are you sure to
 cancel print job?</source>
        <translation>确定要
取消打印吗？</translation>
    </message>
    <message>
        <source>YES</source>
        <translation>是</translation>
    </message>
    <message>
        <source>NO</source>
        <translation>否</translation>
    </message>
    <message>
        <source>Cancelling Build...</source>
        <translation>正在取消打印...</translation>
    </message>
    <message>
        <source>The printer did not
finish stopping.
Please check the printer.</source>
        <translation>打印机未能
完全停止。
请检查打印机。</translation>
    </message>
    <message>
        <source>Build Completed</source>
        <translation>打印完成</translation>
    </message>
    <message>
        <source>Build completed!</source>
        <translation>打印完成！</translation>
    </message>
    <message>
        <source>Abnormally print.
Please check the extruder.</source>
        <translation>打印异常。
请检查喷头。</translation>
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
        <translation>暂停打印</translation>
    </message>
    <message>
        <source>Pause print job?</source>
        <translation>是否暂停打印？</translation>
    </message>
</context>
<context>
    <name>CExecuteReturnHome</name>
    <message>
        <source>Homing failed</source>
        <translation>归零失败</translation>
    </message>
</context>
<context>
    <name>CmdProcess</name>
    <message>
        <source>Copying...</source>
        <translation>复制中...</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>复制</translation>
    </message>
    <message>
        <source>Copy complete!</source>
        <translation>复制完成！</translation>
    </message>
    <message>
        <source>Copy failed!</source>
        <translation>复制失败！</translation>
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
        <translation>返回</translation>
    </message>
    <message>
        <source>Move</source>
        <translation>移动</translation>
    </message>
    <message>
        <source>Motor</source>
        <translation>电机</translation>
    </message>
    <message>
        <source>Homing</source>
        <translation>归零</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>进料</translation>
    </message>
    <message>
        <source>Unload</source>
        <translation>退料</translation>
    </message>
    <message>
        <source>Preheat</source>
        <translation>预热</translation>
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
        <translation>开始</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>返回</translation>
    </message>
    <message>
        <source> Factory Setting</source>
        <translation> 恢复出厂设置</translation>
    </message>
    <message>
        <source>Restored to factory setting.</source>
        <translation>已恢复出厂设置。</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>确认</translation>
    </message>
    <message>
        <source>Restore to factory setting?</source>
        <translation>确定恢复出厂设置？</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>是</translation>
    </message>
    <message>
        <source>No</source>
        <translation>否</translation>
    </message>
    <message>
        <source>Completed</source>
        <translation>完成</translation>
    </message>
    <message>
        <source>Restored to factory setting</source>
        <translation>已恢复出厂设置</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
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
        <translation>正在归零，请稍候...</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>返回</translation>
    </message>
    <message>
        <source>Homing completed</source>
        <translation>归零完成</translation>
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
        <translation>返回</translation>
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
        <translation>返回</translation>
    </message>
    <message>
        <source>Cannot load the translation file %1.qm</source>
        <translation>无法加载翻译文件 %1.qm</translation>
    </message>
    <message>
        <source>Cannot load the language %1</source>
        <translation>无法加载语言 %1</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>语言</translation>
    </message>
</context>
<context>
    <name>Leveling</name>
    <message>
        <source>Level</source>
        <translation>调平</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>返回</translation>
    </message>
    <message>
        <source>Z Calibration</source>
        <translation>Z轴校准</translation>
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
        <translation>进料</translation>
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
        <translation>加热中...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Extruder heating...</source>
        <translation>喷头加热中...</translation>
    </message>
    <message>
        <source>Preheat completed.
 Begin loading...</source>
        <translation>预热完成。
开始进料...</translation>
    </message>
    <message>
        <source>Loading,about 1-2 minute
Press ok when new color appears</source>
        <translation>进料中，约需1-2分钟
出现新颜色时请按确定</translation>
    </message>
    <message>
        <source>ok</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Abnormal temperature,
please check the extruder.</source>
        <translation>温度异常，
请检查喷头。</translation>
    </message>
    <message>
        <source>Cancel load</source>
        <translation>取消进料</translation>
    </message>
    <message>
        <source>Are you sure to
 cancel load?</source>
        <translation>确定要
取消进料吗？</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Board not answering</source>
        <translation>主板无响应</translation>
    </message>
    <message>
        <source>Build</source>
        <translation>打印</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>Control</source>
        <translation>控制</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>调平</translation>
    </message>
    <message>
        <source>MainWindow</source>
        <translation>MainWindow</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Adjust servo angle to 
complete program upgrade</source>
        <translation>请调整舵机角度
以完成程序升级</translation>
    </message>
    <message>
        <source>Resume the uncompleted
print job?</source>
        <translation>是否继续未完成的
打印任务？</translation>
    </message>
    <message>
        <source>YES</source>
        <translation>是</translation>
    </message>
    <message>
        <source>NO</source>
        <translation>否</translation>
    </message>
    <message>
        <source>USB Disk mount error!
Please try again.</source>
        <translation>U盘挂载失败！
请重试。</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>确认</translation>
    </message>
    <message>
        <source>A new version is found.
 Update firmware?</source>
        <translation>发现新版本。
是否更新固件？</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>是</translation>
    </message>
    <message>
        <source>No</source>
        <translation>否</translation>
    </message>
    <message>
        <source>A new version is found.</source>
        <translation>发现新版本。</translation>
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
        <translation>返回</translation>
    </message>
</context>
<context>
    <name>OneButtonDialog</name>
    <message>
        <source>OK</source>
        <translation>确定</translation>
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
        <translation>PLA喷头温度</translation>
    </message>
    <message>
        <source>PLA Platform Temp</source>
        <translation>PLA热床温度</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>返回</translation>
    </message>
</context>
<context>
    <name>PageFrame</name>
    <message>
        <source>Back</source>
        <translation>返回</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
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
        <translation>旋松平台下方对应螺母，
直到平台接触
喷嘴。</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>返回</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>下一步</translation>
    </message>
    <message>
        <source>Pre-adjusting, please wait...</source>
        <translation>预调整中，
请稍候...</translation>
    </message>
    <message>
        <source>Leveling completed!</source>
        <translation>调平完成！</translation>
    </message>
    <message>
        <source>Complete</source>
        <translation>完成</translation>
    </message>
    <message>
        <source>Moving to point 2.
Please wait...</source>
        <translation>正在移至第2点。
请稍候...</translation>
    </message>
    <message>
        <source>Moving to point 3.
Please wait...</source>
        <translation>正在移至第3点。
请稍候...</translation>
    </message>
    <message>
        <source>Moving to point 4.
Please wait...</source>
        <translation>正在移至第4点。
请稍候...</translation>
    </message>
    <message>
        <source>Calibration is stored. Extruder is homing...</source>
        <translation>校准已保存，喷头归零中...</translation>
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
        <translation>返回</translation>
    </message>
    <message>
        <source>220℃</source>
        <translation>220℃</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>开始</translation>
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
        <translation>取消</translation>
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
        <translation>返回</translation>
    </message>
    <message>
        <source>PLA Preheat</source>
        <translation>PLA预热</translation>
    </message>
    <message>
        <source>ABS Preheat</source>
        <translation>ABS预热</translation>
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
        <translation>返回</translation>
    </message>
    <message>
        <source>Print Speed</source>
        <translation>打印速度</translation>
    </message>
    <message>
        <source>Extruder</source>
        <translation>喷头</translation>
    </message>
    <message>
        <source>Platform</source>
        <translation>热床</translation>
    </message>
    <message>
        <source>Z -Offset</source>
        <translation>Z偏移</translation>
    </message>
    <message>
        <source>Filament</source>
        <translation>流量</translation>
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
        <translation>确定</translation>
    </message>
    <message>
        <source>Parameter set successfully.</source>
        <translation>参数设置成功。</translation>
    </message>
    <message>
        <source>Parameter set successfully</source>
        <translation>参数设置成功</translation>
    </message>
</context>
<context>
    <name>ProgressDialog</name>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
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
        <translation>序列号</translation>
    </message>
    <message>
        <source>X</source>
        <translation>X</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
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
        <translation>温度</translation>
    </message>
    <message>
        <source>Wi-Fi</source>
        <translation>无线网络</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>语言</translation>
    </message>
    <message>
        <source>Transmission Ratio</source>
        <translation>传动比</translation>
    </message>
    <message>
        <source>Resume Print</source>
        <translation>断电续打</translation>
    </message>
    <message>
        <source>Filament Detect</source>
        <translation>断料检测</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>灯光</translation>
    </message>
    <message>
        <source>Buzzer</source>
        <translation>蜂鸣器</translation>
    </message>
    <message>
        <source>Factory Reset</source>
        <translation>恢复出厂设置</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>关于</translation>
    </message>
    <message>
        <source>Upgrade</source>
        <translation>升级</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>返回</translation>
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
        <translation>全选</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>返回</translation>
    </message>
    <message>
        <source>Please insert USB Disk !</source>
        <translation>请插入U盘！</translation>
    </message>
    <message>
        <source>Storage space is not enough</source>
        <translation>存储空间不足</translation>
    </message>
    <message>
        <source>Copy File...</source>
        <translation>复制文件...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Verifying file...</source>
        <translation>正在校验文件...</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Copy Failed</source>
        <translation>复制失败</translation>
    </message>
    <message>
        <source>Copy Completed</source>
        <translation>复制完成</translation>
    </message>
    <message>
        <source>Are you sure to delete</source>
        <translation>确认删除</translation>
    </message>
    <message>
        <source>Are you sure
 to delete the file?</source>
        <translation>确定要删除
该文件吗？</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Deleting...</source>
        <translation>正在删除...</translation>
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
        <translation>返回</translation>
    </message>
    <message>
        <source>PLA Preheat Setting</source>
        <translation>PLA预热设置</translation>
    </message>
    <message>
        <source>ABS Preheat Setting</source>
        <translation>ABS预热设置</translation>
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
        <translation>下降角度</translation>
    </message>
    <message>
        <source>Upward Angle</source>
        <translation>上升角度</translation>
    </message>
    <message>
        <source>StartUpward</source>
        <translation>设置上升</translation>
    </message>
    <message>
        <source>StartDownward</source>
        <translation>设置下降</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>返回</translation>
    </message>
    <message>
        <source>homing, please wait...</source>
        <translation>正在归零，
请稍候...</translation>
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
        <translation>是否加热平台？</translation>
    </message>
    <message>
        <source>60℃</source>
        <translation>60℃</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>是</translation>
    </message>
    <message>
        <source>No</source>
        <translation>否</translation>
    </message>
</context>
<context>
    <name>TransmissionRatio</name>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>返回</translation>
    </message>
    <message>
        <source>Ratio X</source>
        <translation>X轴</translation>
    </message>
    <message>
        <source>Ratio Y</source>
        <translation>Y轴</translation>
    </message>
    <message>
        <source>Ratio Z</source>
        <translation>Z轴</translation>
    </message>
    <message>
        <source>Ratio E</source>
        <translation>E轴</translation>
    </message>
    <message>
        <source>Parameter set successfully.</source>
        <translation>参数设置成功。</translation>
    </message>
    <message>
        <source>Parameter set successfully</source>
        <translation>参数设置成功</translation>
    </message>
    <message>
        <source>Parameter not set</source>
        <translation>参数设置失败</translation>
    </message>
</context>
<context>
    <name>TwoButtonDialog</name>
    <message>
        <source>Back</source>
        <translation>返回</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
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
        <translation>返回</translation>
    </message>
    <message>
        <source>Disk</source>
        <translation>本地存储</translation>
    </message>
    <message>
        <source>USB Device</source>
        <translation>U盘</translation>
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
        <translation>退料</translation>
    </message>
    <message>
        <source>Heating...</source>
        <translation>加热中...</translation>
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
        <translation>取消</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>返回</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>进料</translation>
    </message>
    <message>
        <source>Extruder heating...</source>
        <translation>喷头加热中...</translation>
    </message>
    <message>
        <source>Unloading the filament
 about 1 minute...</source>
        <translation>正在退料，
约需1分钟...</translation>
    </message>
    <message>
        <source>Unloading completed</source>
        <translation>退料完成</translation>
    </message>
    <message>
        <source>Abnormal temperature,
Please check the extruder.</source>
        <translation>温度异常，
请检查喷头。</translation>
    </message>
    <message>
        <source>Cancel unload</source>
        <translation>取消退料</translation>
    </message>
    <message>
        <source>Are you sure to
 cancel unload?</source>
        <translation>确定要
取消退料吗？</translation>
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
        <translation>返回</translation>
    </message>
    <message>
        <source>Checking version 
 information...</source>
        <translation>正在检查
版本信息...</translation>
    </message>
    <message>
        <source>Poor network, please
check the network and
try again !</source>
        <translation>网络不佳，
请检查网络
后重试！</translation>
    </message>
    <message>
        <source>Downloading...</source>
        <translation>下载中...</translation>
    </message>
    <message>
        <source>Upgrade Error</source>
        <translation>升级出错</translation>
    </message>
    <message>
        <source>Installing...</source>
        <translation>安装中...</translation>
    </message>
    <message>
        <source>Upgrade completed, 
Please restart the machine！</source>
        <translation>升级完成，
请重启机器！</translation>
    </message>
    <message>
        <source>It&apos;s the latest version.</source>
        <translation>已是最新版本。</translation>
    </message>
    <message>
        <source>kernel downloading...</source>
        <translation>正在下载内核...</translation>
    </message>
    <message>
        <source>control downloading...</source>
        <translation>正在下载控制程序...</translation>
    </message>
    <message>
        <source>library downloading...</source>
        <translation>正在下载库文件...</translation>
    </message>
    <message>
        <source>software downloading...</source>
        <translation>正在下载软件...</translation>
    </message>
    <message>
        <source>A new version is found.</source>
        <translation>发现新版本。</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>确认</translation>
    </message>
    <message>
        <source>A new version is found.
 Upgrade firmware?</source>
        <translation>发现新版本。
是否升级固件？</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>是</translation>
    </message>
    <message>
        <source>No</source>
        <translation>否</translation>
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
        <translation>未连接</translation>
    </message>
    <message>
        <source>Wi-Fi</source>
        <translation>无线网络</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>返回</translation>
    </message>
    <message>
        <source>1/1</source>
        <translation>1/1</translation>
    </message>
    <message>
        <source>Scanning…</source>
        <translation>扫描中…</translation>
    </message>
    <message>
        <source>Forget SSID</source>
        <translation>忘记网络</translation>
    </message>
    <message>
        <source>SSID has been connected</source>
        <translation>网络已连接</translation>
    </message>
    <message>
        <source>Please retry</source>
        <translation>请重试</translation>
    </message>
    <message>
        <source>Password is too short</source>
        <translation>密码太短</translation>
    </message>
    <message>
        <source>Password is
 less than 8 characters</source>
        <translation>密码少于
8个字符</translation>
    </message>
    <message>
        <source>Connecting...</source>
        <translation>连接中...</translation>
    </message>
    <message>
        <source>Connection failed</source>
        <translation>连接失败</translation>
    </message>
    <message>
        <source>This connection failed</source>
        <translation>本次连接失败</translation>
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
        <translation>校准中，请稍候...</translation>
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
        <translation>返回</translation>
    </message>
    <message>
        <source>Heating, please wait...!</source>
        <translation>加热中，请稍候...！</translation>
    </message>
    <message>
        <source>Completed!</source>
        <translation>完成！</translation>
    </message>
</context>
<context>
    <name>myServer</name>
    <message>
        <source>Storage space is not enough</source>
        <translation>存储空间不足</translation>
    </message>
    <message>
        <source>Receive file</source>
        <translation>接收文件</translation>
    </message>
    <message>
        <source>Receive file failure</source>
        <translation>接收文件失败</translation>
    </message>
    <message>
        <source>Abort file transfer</source>
        <translation>中止文件传输</translation>
    </message>
    <message>
        <source>CRC ERROR</source>
        <translation>CRC校验错误</translation>
    </message>
    <message>
        <source>Please check network,
try again!</source>
        <translation>请检查网络，
然后重试！</translation>
    </message>
</context>
</TS>
