<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja">
<context>
    <name>ABSPreHeat</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;ABS Nozzle Temp&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;ABSノズル温度&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;ABS Platform Temp&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;ABSベッド温度&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>戻る</translation>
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
        <translation>機種：</translation>
    </message>
    <message>
        <source>Software Version:</source>
        <translation>バージョン：</translation>
    </message>
    <message>
        <source>IP Address:</source>
        <translation>IPアドレス：</translation>
    </message>
    <message>
        <source>Wi-Fi MAC:</source>
        <translation>Wi-Fi MAC：</translation>
    </message>
    <message>
        <source>Usage Counter:</source>
        <translation>使用時間：</translation>
    </message>
    <message>
        <source>Serial No:</source>
        <translation>シリアル番号：</translation>
    </message>
    <message>
        <source>Momery Remaining:</source>
        <translation>空き容量：</translation>
    </message>
    <message>
        <source>Email:</source>
        <translation>メール：</translation>
    </message>
    <message>
        <source>Website:</source>
        <translation>Webサイト：</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>戻る</translation>
    </message>
    <message>
        <source> hours</source>
        <translation> 時間</translation>
    </message>
    <message>
        <source>No Network</source>
        <translation>未接続</translation>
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
        <translation>USBメモリがありません！</translation>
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
        <translation>戻る</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>コピー</translation>
    </message>
    <message>
        <source>Build</source>
        <translation>印刷</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>削除</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Adjust servo angle to 
complete program upgrade</source>
        <translation>サーボ角度を調整して
更新を完了してください</translation>
    </message>
    <message>
        <source>Are you sure to delete</source>
        <translation>削除の確認</translation>
    </message>
    <message>
        <source>Are you sure
 to delete the file?</source>
        <translation>このファイルを
削除しますか？</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Copy File</source>
        <translation>ファイルのコピー</translation>
    </message>
    <message>
        <source>Waiting...</source>
        <translation>お待ちください...</translation>
    </message>
    <message>
        <source>Please retry</source>
        <translation>再試行してください</translation>
    </message>
    <message>
        <source>Please insert USB Disk !</source>
        <translation>USBメモリを挿入してください！</translation>
    </message>
    <message>
        <source>Storage space is not enough</source>
        <translation>空き容量が不足しています</translation>
    </message>
    <message>
        <source>Copying...</source>
        <translation>コピー中...</translation>
    </message>
    <message>
        <source>Verifying file...</source>
        <translation>ファイル確認中...</translation>
    </message>
    <message>
        <source>Copy completed</source>
        <translation>コピー完了</translation>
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
        <translation>経過時間</translation>
    </message>
    <message>
        <source>Time Remaining</source>
        <translation>残り時間</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>中止</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>一時停止</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>設定</translation>
    </message>
    <message>
        <source>File format error</source>
        <translation>ファイル形式エラー</translation>
    </message>
    <message>
        <source>Print failed to start.
Please try again.</source>
        <translation>印刷を開始できません。
再試行してください。</translation>
    </message>
    <message>
        <source>Out of material.You can
load more material to
continue this print.</source>
        <translation>フィラメント切れです。
補充すると印刷を
続行できます。</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>印刷</translation>
    </message>
    <message>
        <source>Pausing...
please wait...</source>
        <translation>一時停止中...
お待ちください...</translation>
    </message>
    <message>
        <source>Prepare to resume...</source>
        <translation>再開の準備中...</translation>
    </message>
    <message>
        <source>No material detected. Please
load material before resuming
the print.</source>
        <translation>フィラメントがありません。
再開する前に
装填してください。</translation>
    </message>
    <message>
        <source>Cancel print job</source>
        <translation>印刷の中止</translation>
    </message>
    <message>
        <source>Are you sure to
 cancel print job?</source>
        <translation>印刷を
中止しますか？</translation>
    </message>
    <message>
        <source>YES</source>
        <translation>はい</translation>
    </message>
    <message>
        <source>NO</source>
        <translation>いいえ</translation>
    </message>
    <message>
        <source>Cancelling Build...</source>
        <translation>印刷を中止中...</translation>
    </message>
    <message>
        <source>The printer did not
finish stopping.
Please check the printer.</source>
        <translation>プリンターの停止が
完了しませんでした。
プリンターを確認してください。</translation>
    </message>
    <message>
        <source>Build Completed</source>
        <translation>印刷完了</translation>
    </message>
    <message>
        <source>Build completed!</source>
        <translation>印刷が完了しました！</translation>
    </message>
    <message>
        <source>Abnormally print.
Please check the extruder.</source>
        <translation>印刷異常です。
ヘッドを確認してください。</translation>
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
        <translation>印刷の一時停止</translation>
    </message>
    <message>
        <source>Pause print job?</source>
        <translation>一時停止しますか？</translation>
    </message>
</context>
<context>
    <name>CExecuteReturnHome</name>
    <message>
        <source>Homing failed</source>
        <translation>原点復帰に失敗しました</translation>
    </message>
</context>
<context>
    <name>CmdProcess</name>
    <message>
        <source>Copying...</source>
        <translation>コピー中...</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>コピー</translation>
    </message>
    <message>
        <source>Copy complete!</source>
        <translation>コピー完了！</translation>
    </message>
    <message>
        <source>Copy failed!</source>
        <translation>コピー失敗！</translation>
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
        <translation>戻る</translation>
    </message>
    <message>
        <source>Move</source>
        <translation>移動</translation>
    </message>
    <message>
        <source>Motor</source>
        <translation>モーター</translation>
    </message>
    <message>
        <source>Homing</source>
        <translation>原点復帰</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>ロード</translation>
    </message>
    <message>
        <source>Unload</source>
        <translation>アンロード</translation>
    </message>
    <message>
        <source>Preheat</source>
        <translation>予熱</translation>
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
        <translation>開始</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>戻る</translation>
    </message>
    <message>
        <source> Factory Setting</source>
        <translation> 工場出荷時設定</translation>
    </message>
    <message>
        <source>Restored to factory setting.</source>
        <translation>出荷時設定に戻しました。</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>確認</translation>
    </message>
    <message>
        <source>Restore to factory setting?</source>
        <translation>出荷時設定に戻しますか？</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>はい</translation>
    </message>
    <message>
        <source>No</source>
        <translation>いいえ</translation>
    </message>
    <message>
        <source>Completed</source>
        <translation>完了</translation>
    </message>
    <message>
        <source>Restored to factory setting</source>
        <translation>出荷時設定に戻しました</translation>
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
        <translation>原点復帰中、お待ちください...</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>戻る</translation>
    </message>
    <message>
        <source>Homing completed</source>
        <translation>原点復帰完了</translation>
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
        <translation>戻る</translation>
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
        <translation>戻る</translation>
    </message>
    <message>
        <source>Cannot load the translation file %1.qm</source>
        <translation>翻訳ファイル %1.qm を読み込めません</translation>
    </message>
    <message>
        <source>Cannot load the language %1</source>
        <translation>言語 %1 を読み込めません</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>言語</translation>
    </message>
</context>
<context>
    <name>Leveling</name>
    <message>
        <source>Level</source>
        <translation>水平調整</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>戻る</translation>
    </message>
    <message>
        <source>Z Calibration</source>
        <translation>Z軸補正</translation>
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
        <translation>ロード</translation>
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
        <translation>加熱中...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Extruder heating...</source>
        <translation>ノズル加熱中...</translation>
    </message>
    <message>
        <source>Preheat completed.
 Begin loading...</source>
        <translation>予熱完了。
ロードを開始します...</translation>
    </message>
    <message>
        <source>Loading,about 1-2 minute
Press ok when new color appears</source>
        <translation>ロード中（約1～2分）
新しい色が出たらOKを押す</translation>
    </message>
    <message>
        <source>ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Abnormal temperature,
please check the extruder.</source>
        <translation>温度異常です。
ノズルを確認してください。</translation>
    </message>
    <message>
        <source>Cancel load</source>
        <translation>ロードの中止</translation>
    </message>
    <message>
        <source>Are you sure to
 cancel load?</source>
        <translation>ロードを
中止しますか？</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Board not answering</source>
        <translation>ボードが応答しません</translation>
    </message>
    <message>
        <source>Build</source>
        <translation>印刷</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>設定</translation>
    </message>
    <message>
        <source>Control</source>
        <translation>操作</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>水平調整</translation>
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
        <translation>サーボ角度を調整して
更新を完了してください</translation>
    </message>
    <message>
        <source>Resume the uncompleted
print job?</source>
        <translation>未完了の印刷を
再開しますか？</translation>
    </message>
    <message>
        <source>YES</source>
        <translation>はい</translation>
    </message>
    <message>
        <source>NO</source>
        <translation>いいえ</translation>
    </message>
    <message>
        <source>USB Disk mount error!
Please try again.</source>
        <translation>USBマウントエラー！
再試行してください。</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>確認</translation>
    </message>
    <message>
        <source>A new version is found.
 Update firmware?</source>
        <translation>新バージョンがあります。
更新しますか？</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>はい</translation>
    </message>
    <message>
        <source>No</source>
        <translation>いいえ</translation>
    </message>
    <message>
        <source>A new version is found.</source>
        <translation>新バージョンがあります。</translation>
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
        <translation>戻る</translation>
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
        <translation>PLAノズル温度</translation>
    </message>
    <message>
        <source>PLA Platform Temp</source>
        <translation>PLAベッド温度</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>戻る</translation>
    </message>
</context>
<context>
    <name>PageFrame</name>
    <message>
        <source>Back</source>
        <translation>戻る</translation>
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
        <translation>ベッド下の該当ナットを
ノズルに接触するまで
緩めてください。</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>戻る</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>次へ</translation>
    </message>
    <message>
        <source>Pre-adjusting, please wait...</source>
        <translation>事前調整中...</translation>
    </message>
    <message>
        <source>Leveling completed!</source>
        <translation>水平調整完了！</translation>
    </message>
    <message>
        <source>Complete</source>
        <translation>完了</translation>
    </message>
    <message>
        <source>Moving to point 2.
Please wait...</source>
        <translation>ポイント2へ移動中。
お待ちください...</translation>
    </message>
    <message>
        <source>Moving to point 3.
Please wait...</source>
        <translation>ポイント3へ移動中。
お待ちください...</translation>
    </message>
    <message>
        <source>Moving to point 4.
Please wait...</source>
        <translation>ポイント4へ移動中。
お待ちください...</translation>
    </message>
    <message>
        <source>Calibration is stored. Extruder is homing...</source>
        <translation>校正を保存しました。ヘッドの原点復帰中...</translation>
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
        <translation>戻る</translation>
    </message>
    <message>
        <source>220℃</source>
        <translation>220℃</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>開始</translation>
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
        <translation>キャンセル</translation>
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
        <translation>戻る</translation>
    </message>
    <message>
        <source>PLA Preheat</source>
        <translation>PLA予熱</translation>
    </message>
    <message>
        <source>ABS Preheat</source>
        <translation>ABS予熱</translation>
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
        <translation>戻る</translation>
    </message>
    <message>
        <source>Print Speed</source>
        <translation>印刷速度</translation>
    </message>
    <message>
        <source>Extruder</source>
        <translation>ノズル</translation>
    </message>
    <message>
        <source>Platform</source>
        <translation>ベッド</translation>
    </message>
    <message>
        <source>Z -Offset</source>
        <translation>Zオフセット</translation>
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
        <translation>OK</translation>
    </message>
    <message>
        <source>Parameter set successfully.</source>
        <translation>設定を変更しました。</translation>
    </message>
    <message>
        <source>Parameter set successfully</source>
        <translation>設定を変更しました</translation>
    </message>
</context>
<context>
    <name>ProgressDialog</name>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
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
        <translation>シリアル番号</translation>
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
        <translation>温度</translation>
    </message>
    <message>
        <source>Wi-Fi</source>
        <translation>Wi-Fi</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>言語</translation>
    </message>
    <message>
        <source>Transmission Ratio</source>
        <translation>ステップ/mm</translation>
    </message>
    <message>
        <source>Resume Print</source>
        <translation>停電復帰</translation>
    </message>
    <message>
        <source>Filament Detect</source>
        <translation>フィラメント検出</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>ライト</translation>
    </message>
    <message>
        <source>Buzzer</source>
        <translation>ブザー</translation>
    </message>
    <message>
        <source>Factory Reset</source>
        <translation>工場出荷時設定</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>情報</translation>
    </message>
    <message>
        <source>Upgrade</source>
        <translation>アップデート</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>戻る</translation>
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
        <translation>すべて</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>戻る</translation>
    </message>
    <message>
        <source>Please insert USB Disk !</source>
        <translation>USBメモリを挿入してください！</translation>
    </message>
    <message>
        <source>Storage space is not enough</source>
        <translation>空き容量が不足しています</translation>
    </message>
    <message>
        <source>Copy File...</source>
        <translation>ファイルのコピー...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Verifying file...</source>
        <translation>ファイル確認中...</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Copy Failed</source>
        <translation>コピー失敗</translation>
    </message>
    <message>
        <source>Copy Completed</source>
        <translation>コピー完了</translation>
    </message>
    <message>
        <source>Are you sure to delete</source>
        <translation>削除の確認</translation>
    </message>
    <message>
        <source>Are you sure
 to delete the file?</source>
        <translation>このファイルを
削除しますか？</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Deleting...</source>
        <translation>削除中...</translation>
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
        <translation>戻る</translation>
    </message>
    <message>
        <source>PLA Preheat Setting</source>
        <translation>PLA予熱設定</translation>
    </message>
    <message>
        <source>ABS Preheat Setting</source>
        <translation>ABS予熱設定</translation>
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
        <translation>上昇角度</translation>
    </message>
    <message>
        <source>StartUpward</source>
        <translation>上昇を設定</translation>
    </message>
    <message>
        <source>StartDownward</source>
        <translation>下降を設定</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>戻る</translation>
    </message>
    <message>
        <source>homing, please wait...</source>
        <translation>原点復帰中、
お待ちください...</translation>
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
        <translation>ベッドを加熱しますか？</translation>
    </message>
    <message>
        <source>60℃</source>
        <translation>60℃</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>はい</translation>
    </message>
    <message>
        <source>No</source>
        <translation>いいえ</translation>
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
        <translation>戻る</translation>
    </message>
    <message>
        <source>Ratio X</source>
        <translation>X軸</translation>
    </message>
    <message>
        <source>Ratio Y</source>
        <translation>Y軸</translation>
    </message>
    <message>
        <source>Ratio Z</source>
        <translation>Z軸</translation>
    </message>
    <message>
        <source>Ratio E</source>
        <translation>E軸</translation>
    </message>
    <message>
        <source>Parameter set successfully.</source>
        <translation>設定を変更しました。</translation>
    </message>
    <message>
        <source>Parameter set successfully</source>
        <translation>設定を変更しました</translation>
    </message>
    <message>
        <source>Parameter not set</source>
        <translation>設定を変更できませんでした</translation>
    </message>
</context>
<context>
    <name>TwoButtonDialog</name>
    <message>
        <source>Back</source>
        <translation>戻る</translation>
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
        <translation>戻る</translation>
    </message>
    <message>
        <source>Disk</source>
        <translation>本体メモリ</translation>
    </message>
    <message>
        <source>USB Device</source>
        <translation>USBメモリ</translation>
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
        <translation>アンロード</translation>
    </message>
    <message>
        <source>Heating...</source>
        <translation>加熱中...</translation>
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
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>戻る</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>ロード</translation>
    </message>
    <message>
        <source>Extruder heating...</source>
        <translation>ノズル加熱中...</translation>
    </message>
    <message>
        <source>Unloading the filament
 about 1 minute...</source>
        <translation>フィラメントを排出中
（約1分）...</translation>
    </message>
    <message>
        <source>Unloading completed</source>
        <translation>アンロード完了</translation>
    </message>
    <message>
        <source>Abnormal temperature,
Please check the extruder.</source>
        <translation>温度異常です。
ノズルを確認してください。</translation>
    </message>
    <message>
        <source>Cancel unload</source>
        <translation>アンロードの中止</translation>
    </message>
    <message>
        <source>Are you sure to
 cancel unload?</source>
        <translation>アンロードを
中止しますか？</translation>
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
        <translation>戻る</translation>
    </message>
    <message>
        <source>Checking version 
 information...</source>
        <translation>バージョン情報を
確認中...</translation>
    </message>
    <message>
        <source>Poor network, please
check the network and
try again !</source>
        <translation>通信状態が不安定です。
ネットワークを確認して
再試行してください！</translation>
    </message>
    <message>
        <source>Downloading...</source>
        <translation>ダウンロード中...</translation>
    </message>
    <message>
        <source>Upgrade Error</source>
        <translation>更新エラー</translation>
    </message>
    <message>
        <source>Installing...</source>
        <translation>インストール中...</translation>
    </message>
    <message>
        <source>Upgrade completed, 
Please restart the machine！</source>
        <translation>更新が完了しました。
本体を再起動してください！</translation>
    </message>
    <message>
        <source>It&apos;s the latest version.</source>
        <translation>最新バージョンです。</translation>
    </message>
    <message>
        <source>kernel downloading...</source>
        <translation>カーネルダウンロード中...</translation>
    </message>
    <message>
        <source>control downloading...</source>
        <translation>制御ソフトダウンロード中...</translation>
    </message>
    <message>
        <source>library downloading...</source>
        <translation>ライブラリダウンロード中...</translation>
    </message>
    <message>
        <source>software downloading...</source>
        <translation>ソフトダウンロード中...</translation>
    </message>
    <message>
        <source>A new version is found.</source>
        <translation>新バージョンがあります。</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>確認</translation>
    </message>
    <message>
        <source>A new version is found.
 Upgrade firmware?</source>
        <translation>新バージョンがあります。
更新しますか？</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>はい</translation>
    </message>
    <message>
        <source>No</source>
        <translation>いいえ</translation>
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
        <translation>未接続</translation>
    </message>
    <message>
        <source>Wi-Fi</source>
        <translation>Wi-Fi</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>戻る</translation>
    </message>
    <message>
        <source>1/1</source>
        <translation>1/1</translation>
    </message>
    <message>
        <source>Scanning…</source>
        <translation>スキャン中…</translation>
    </message>
    <message>
        <source>Forget SSID</source>
        <translation>ネットワークを削除</translation>
    </message>
    <message>
        <source>SSID has been connected</source>
        <translation>接続済みです</translation>
    </message>
    <message>
        <source>Please retry</source>
        <translation>再試行してください</translation>
    </message>
    <message>
        <source>Password is too short</source>
        <translation>パスワードが短すぎます</translation>
    </message>
    <message>
        <source>Password is
 less than 8 characters</source>
        <translation>パスワードが
8文字未満です</translation>
    </message>
    <message>
        <source>Connecting...</source>
        <translation>接続中...</translation>
    </message>
    <message>
        <source>Connection failed</source>
        <translation>接続失敗</translation>
    </message>
    <message>
        <source>This connection failed</source>
        <translation>接続できませんでした</translation>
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
        <translation>校正中、お待ちください...</translation>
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
        <translation>戻る</translation>
    </message>
    <message>
        <source>Heating, please wait...!</source>
        <translation>加熱中です...！</translation>
    </message>
    <message>
        <source>Completed!</source>
        <translation>完了！</translation>
    </message>
</context>
<context>
    <name>myServer</name>
    <message>
        <source>Storage space is not enough</source>
        <translation>空き容量が不足しています</translation>
    </message>
    <message>
        <source>Receive file</source>
        <translation>ファイル受信</translation>
    </message>
    <message>
        <source>Receive file failure</source>
        <translation>ファイル受信失敗</translation>
    </message>
    <message>
        <source>Abort file transfer</source>
        <translation>ファイル転送を中止</translation>
    </message>
    <message>
        <source>CRC ERROR</source>
        <translation>CRCエラー</translation>
    </message>
    <message>
        <source>Please check network,
try again!</source>
        <translation>ネットワークを確認して
再試行してください！</translation>
    </message>
</context>
</TS>
