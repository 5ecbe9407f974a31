<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko">
<context>
    <name>ABSPreHeat</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;ABS Nozzle Temp&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;ABS 노즐 온도&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;ABS Platform Temp&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;ABS 베드 온도&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>저장</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>뒤로</translation>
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
        <translation>기종:</translation>
    </message>
    <message>
        <source>Software Version:</source>
        <translation>소프트웨어 버전:</translation>
    </message>
    <message>
        <source>IP Address:</source>
        <translation>IP 주소:</translation>
    </message>
    <message>
        <source>Wi-Fi MAC:</source>
        <translation>Wi-Fi MAC:</translation>
    </message>
    <message>
        <source>Usage Counter:</source>
        <translation>사용 시간:</translation>
    </message>
    <message>
        <source>Serial No:</source>
        <translation>일련번호:</translation>
    </message>
    <message>
        <source>Momery Remaining:</source>
        <translation>남은 용량:</translation>
    </message>
    <message>
        <source>Email:</source>
        <translation>이메일:</translation>
    </message>
    <message>
        <source>Website:</source>
        <translation>웹사이트:</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>뒤로</translation>
    </message>
    <message>
        <source> hours</source>
        <translation> 시간</translation>
    </message>
    <message>
        <source>No Network</source>
        <translation>네트워크 없음</translation>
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
        <translation>USB 메모리가 없습니다!</translation>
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
        <translation>확인</translation>
    </message>
</context>
<context>
    <name>AdjustAngleDialog</name>
    <message>
        <source>OK</source>
        <translation>확인</translation>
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
        <translation>뒤로</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>복사</translation>
    </message>
    <message>
        <source>Build</source>
        <translation>출력</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>삭제</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>경고</translation>
    </message>
    <message>
        <source>Adjust servo angle to 
complete program upgrade</source>
        <translation>서보 각도를 조정해 
업그레이드를 완료하세요</translation>
    </message>
    <message>
        <source>Are you sure to delete</source>
        <translation>삭제 확인</translation>
    </message>
    <message>
        <source>Are you sure
 to delete the file?</source>
        <translation>이 파일을
 삭제하시겠습니까?</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>확인</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>Copy File</source>
        <translation>파일 복사</translation>
    </message>
    <message>
        <source>Waiting...</source>
        <translation>대기 중...</translation>
    </message>
    <message>
        <source>Please retry</source>
        <translation>다시 시도하세요</translation>
    </message>
    <message>
        <source>Please insert USB Disk !</source>
        <translation>USB 디스크를 넣어 주세요 !</translation>
    </message>
    <message>
        <source>Storage space is not enough</source>
        <translation>저장 공간이 부족합니다</translation>
    </message>
    <message>
        <source>Copying...</source>
        <translation>복사 중...</translation>
    </message>
    <message>
        <source>Verifying file...</source>
        <translation>파일 확인 중...</translation>
    </message>
    <message>
        <source>Copy completed</source>
        <translation>복사 완료</translation>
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
        <translation>출력 시간</translation>
    </message>
    <message>
        <source>Time Remaining</source>
        <translation>남은 시간</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>중지</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>일시정지</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>설정</translation>
    </message>
    <message>
        <source>File format error</source>
        <translation>파일 형식 오류</translation>
    </message>
    <message>
        <source>Print failed to start.
Please try again.</source>
        <translation>출력을 시작하지 못했습니다.
다시 시도하세요.</translation>
    </message>
    <message>
        <source>Out of material.You can
load more material to
continue this print.</source>
        <translation>필라멘트가 다 떨어졌습니다.
필라멘트를 넣으면
출력을 이어갈 수 있습니다.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>확인</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>재개</translation>
    </message>
    <message>
        <source>Pausing...
please wait...</source>
        <translation>일시정지 중...
잠시 기다려 주세요...</translation>
    </message>
    <message>
        <source>Prepare to resume...</source>
        <translation>재개 준비 중...</translation>
    </message>
    <message>
        <source>No material detected. Please
load material before resuming
the print.</source>
        <translation>필라멘트가 없습니다.
재개하기 전에
필라멘트를 넣어 주세요.</translation>
    </message>
    <message>
        <source>Cancel print job</source>
        <translation>출력 취소</translation>
    </message>
    <message>
        <source>Are you sure to
 cancel print job?</source>
        <translation>출력을
 취소하시겠습니까?</translation>
    </message>
    <message>
        <source>YES</source>
        <translation>예</translation>
    </message>
    <message>
        <source>NO</source>
        <translation>아니요</translation>
    </message>
    <message>
        <source>Cancelling Build...</source>
        <translation>출력 취소 중...</translation>
    </message>
    <message>
        <source>The printer did not
finish stopping.
Please check the printer.</source>
        <translation>프린터가 정지를
완료하지 못했습니다.
프린터를 확인하세요.</translation>
    </message>
    <message>
        <source>Build Completed</source>
        <translation>출력 완료</translation>
    </message>
    <message>
        <source>Build completed!</source>
        <translation>출력 완료!</translation>
    </message>
    <message>
        <source>Abnormally print.
Please check the extruder.</source>
        <translation>출력 이상.
압출기를 확인하세요.</translation>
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
        <translation>출력 일시정지</translation>
    </message>
    <message>
        <source>Pause print job?</source>
        <translation>출력을 일시정지할까요?</translation>
    </message>
</context>
<context>
    <name>CExecuteReturnHome</name>
    <message>
        <source>Homing failed</source>
        <translation>원점 복귀 실패</translation>
    </message>
</context>
<context>
    <name>CmdProcess</name>
    <message>
        <source>Copying...</source>
        <translation>복사 중...</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>복사</translation>
    </message>
    <message>
        <source>Copy complete!</source>
        <translation>복사 완료!</translation>
    </message>
    <message>
        <source>Copy failed!</source>
        <translation>복사 실패!</translation>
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
        <translation>뒤로</translation>
    </message>
    <message>
        <source>Move</source>
        <translation>이동</translation>
    </message>
    <message>
        <source>Motor</source>
        <translation>모터</translation>
    </message>
    <message>
        <source>Homing</source>
        <translation>원점 복귀</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>필라멘트 넣기</translation>
    </message>
    <message>
        <source>Unload</source>
        <translation>필라멘트 빼기</translation>
    </message>
    <message>
        <source>Preheat</source>
        <translation>예열</translation>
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
        <translation>시작</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>뒤로</translation>
    </message>
    <message>
        <source> Factory Setting</source>
        <translation> 공장 초기화</translation>
    </message>
    <message>
        <source>Restored to factory setting.</source>
        <translation>공장 초기화되었습니다.</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>확인</translation>
    </message>
    <message>
        <source>Restore to factory setting?</source>
        <translation>공장 초기화할까요?</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>예</translation>
    </message>
    <message>
        <source>No</source>
        <translation>아니요</translation>
    </message>
    <message>
        <source>Completed</source>
        <translation>완료</translation>
    </message>
    <message>
        <source>Restored to factory setting</source>
        <translation>공장 초기화 완료</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>확인</translation>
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
        <translation>원점 복귀 중, 기다려 주세요...</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>뒤로</translation>
    </message>
    <message>
        <source>Homing completed</source>
        <translation>원점 복귀 완료</translation>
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
        <translation>뒤로</translation>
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
        <translation>뒤로</translation>
    </message>
    <message>
        <source>Cannot load the translation file %1.qm</source>
        <translation>번역 파일 %1.qm을 불러올 수 없습니다</translation>
    </message>
    <message>
        <source>Cannot load the language %1</source>
        <translation>%1 언어를 불러올 수 없습니다</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>언어</translation>
    </message>
</context>
<context>
    <name>Leveling</name>
    <message>
        <source>Level</source>
        <translation>레벨링</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>뒤로</translation>
    </message>
    <message>
        <source>Z Calibration</source>
        <translation>Z 보정</translation>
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
        <translation>필라멘트 넣기</translation>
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
        <translation>가열 중...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>Extruder heating...</source>
        <translation>압출기 가열 중...</translation>
    </message>
    <message>
        <source>Preheat completed.
 Begin loading...</source>
        <translation>예열 완료.
 필라멘트 넣는 중...</translation>
    </message>
    <message>
        <source>Loading,about 1-2 minute
Press ok when new color appears</source>
        <translation>넣는 중, 약 1-2분
새 색이 나오면 확인을 누르세요</translation>
    </message>
    <message>
        <source>ok</source>
        <translation>확인</translation>
    </message>
    <message>
        <source>Abnormal temperature,
please check the extruder.</source>
        <translation>온도 이상,
압출기를 확인하세요.</translation>
    </message>
    <message>
        <source>Cancel load</source>
        <translation>넣기 취소</translation>
    </message>
    <message>
        <source>Are you sure to
 cancel load?</source>
        <translation>필라멘트 넣기를
 취소하시겠습니까?</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Board not answering</source>
        <translation>보드 응답 없음</translation>
    </message>
    <message>
        <source>MainWindow</source>
        <translation>MainWindow</translation>
    </message>
    <message>
        <source>Build</source>
        <translation>출력</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>설정</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>레벨링</translation>
    </message>
    <message>
        <source>Control</source>
        <translation>제어</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>경고</translation>
    </message>
    <message>
        <source>Adjust servo angle to 
complete program upgrade</source>
        <translation>서보 각도를 조정해 
업그레이드를 완료하세요</translation>
    </message>
    <message>
        <source>Resume the uncompleted
print job?</source>
        <translation>완료되지 않은 출력을
이어서 할까요?</translation>
    </message>
    <message>
        <source>YES</source>
        <translation>예</translation>
    </message>
    <message>
        <source>NO</source>
        <translation>아니요</translation>
    </message>
    <message>
        <source>USB Disk mount error!
Please try again.</source>
        <translation>USB 디스크 마운트 오류!
다시 시도하세요.</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>확인</translation>
    </message>
    <message>
        <source>A new version is found.
 Update firmware?</source>
        <translation>새 버전이 있습니다.
 펌웨어를 업데이트할까요?</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>예</translation>
    </message>
    <message>
        <source>No</source>
        <translation>아니요</translation>
    </message>
    <message>
        <source>A new version is found.</source>
        <translation>새 버전이 있습니다.</translation>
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
        <translation>뒤로</translation>
    </message>
</context>
<context>
    <name>OneButtonDialog</name>
    <message>
        <source>OK</source>
        <translation>확인</translation>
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
        <translation>PLA 노즐 온도</translation>
    </message>
    <message>
        <source>PLA Platform Temp</source>
        <translation>PLA 베드 온도</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>저장</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>뒤로</translation>
    </message>
</context>
<context>
    <name>PageFrame</name>
    <message>
        <source>Back</source>
        <translation>뒤로</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>확인</translation>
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
        <translation>베드 아래 해당 너트를
노즐에 닿을 때까지
 풀어 주세요.</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>확인</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>뒤로</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>다음</translation>
    </message>
    <message>
        <source>Pre-adjusting, please wait...</source>
        <translation>사전 조정 중,
기다려 주세요...</translation>
    </message>
    <message>
        <source>Leveling completed!</source>
        <translation>레벨링 완료!</translation>
    </message>
    <message>
        <source>Complete</source>
        <translation>완료</translation>
    </message>
    <message>
        <source>Moving to point 2.
Please wait...</source>
        <translation>2번 지점으로 이동 중.
기다려 주세요...</translation>
    </message>
    <message>
        <source>Moving to point 3.
Please wait...</source>
        <translation>3번 지점으로 이동 중.
기다려 주세요...</translation>
    </message>
    <message>
        <source>Moving to point 4.
Please wait...</source>
        <translation>4번 지점으로 이동 중.
기다려 주세요...</translation>
    </message>
    <message>
        <source>Calibration is stored. Extruder is homing...</source>
        <translation>보정값 저장됨. 압출기 원점 복귀 중...</translation>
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
        <translation>뒤로</translation>
    </message>
    <message>
        <source>220℃</source>
        <translation>220℃</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>시작</translation>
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
        <translation>취소</translation>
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
        <translation>뒤로</translation>
    </message>
    <message>
        <source>PLA Preheat</source>
        <translation>PLA 예열</translation>
    </message>
    <message>
        <source>ABS Preheat</source>
        <translation>ABS 예열</translation>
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
        <translation>뒤로</translation>
    </message>
    <message>
        <source>Print Speed</source>
        <translation>출력 속도</translation>
    </message>
    <message>
        <source>Extruder</source>
        <translation>노즐</translation>
    </message>
    <message>
        <source>Platform</source>
        <translation>베드</translation>
    </message>
    <message>
        <source>Z -Offset</source>
        <translation>Z 오프셋</translation>
    </message>
    <message>
        <source>Filament</source>
        <translation>압출량</translation>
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
        <translation>확인</translation>
    </message>
    <message>
        <source>Parameter set successfully.</source>
        <translation>설정이 적용되었습니다.</translation>
    </message>
    <message>
        <source>Parameter set successfully</source>
        <translation>설정이 적용되었습니다</translation>
    </message>
</context>
<context>
    <name>ProgressDialog</name>
    <message>
        <source>Cancel</source>
        <translation>취소</translation>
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
        <translation>일련번호</translation>
    </message>
    <message>
        <source>X</source>
        <translation>X</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>확인</translation>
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
        <translation>뒤로</translation>
    </message>
    <message>
        <source>Temperature</source>
        <translation>온도</translation>
    </message>
    <message>
        <source>Wi-Fi</source>
        <translation>Wi-Fi</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>언어</translation>
    </message>
    <message>
        <source>Transmission Ratio</source>
        <translation>축 스텝/mm</translation>
    </message>
    <message>
        <source>Resume Print</source>
        <translation>출력 이어하기</translation>
    </message>
    <message>
        <source>Filament Detect</source>
        <translation>필라멘트 감지</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>조명</translation>
    </message>
    <message>
        <source>Buzzer</source>
        <translation>부저</translation>
    </message>
    <message>
        <source>Factory Reset</source>
        <translation>공장 초기화</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>정보</translation>
    </message>
    <message>
        <source>Upgrade</source>
        <translation>업그레이드</translation>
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
        <translation>전체</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>뒤로</translation>
    </message>
    <message>
        <source>Please insert USB Disk !</source>
        <translation>USB 디스크를 넣어 주세요 !</translation>
    </message>
    <message>
        <source>Storage space is not enough</source>
        <translation>저장 공간이 부족합니다</translation>
    </message>
    <message>
        <source>Copy File...</source>
        <translation>파일 복사...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>Verifying file...</source>
        <translation>파일 확인 중...</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>확인</translation>
    </message>
    <message>
        <source>Copy Failed</source>
        <translation>복사 실패</translation>
    </message>
    <message>
        <source>Copy Completed</source>
        <translation>복사 완료</translation>
    </message>
    <message>
        <source>Are you sure to delete</source>
        <translation>삭제 확인</translation>
    </message>
    <message>
        <source>Are you sure
 to delete the file?</source>
        <translation>이 파일을
 삭제하시겠습니까?</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>확인</translation>
    </message>
    <message>
        <source>Deleting...</source>
        <translation>삭제 중...</translation>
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
        <translation>뒤로</translation>
    </message>
    <message>
        <source>PLA Preheat Setting</source>
        <translation>PLA 예열 설정</translation>
    </message>
    <message>
        <source>ABS Preheat Setting</source>
        <translation>ABS 예열 설정</translation>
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
        <translation>하강 각도</translation>
    </message>
    <message>
        <source>Upward Angle</source>
        <translation>상승 각도</translation>
    </message>
    <message>
        <source>StartUpward</source>
        <translation>상승 적용</translation>
    </message>
    <message>
        <source>StartDownward</source>
        <translation>하강 적용</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>뒤로</translation>
    </message>
    <message>
        <source>homing, please wait...</source>
        <translation>원점 복귀 중,
기다려 주세요...</translation>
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
        <translation>베드를 가열할까요?</translation>
    </message>
    <message>
        <source>60℃</source>
        <translation>60℃</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>예</translation>
    </message>
    <message>
        <source>No</source>
        <translation>아니요</translation>
    </message>
</context>
<context>
    <name>TransmissionRatio</name>
    <message>
        <source>Save</source>
        <translation>저장</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>뒤로</translation>
    </message>
    <message>
        <source>Ratio X</source>
        <translation>X축</translation>
    </message>
    <message>
        <source>Ratio Y</source>
        <translation>Y축</translation>
    </message>
    <message>
        <source>Ratio Z</source>
        <translation>Z축</translation>
    </message>
    <message>
        <source>Ratio E</source>
        <translation>E축</translation>
    </message>
    <message>
        <source>Parameter set successfully.</source>
        <translation>설정이 적용되었습니다.</translation>
    </message>
    <message>
        <source>Parameter set successfully</source>
        <translation>설정이 적용되었습니다</translation>
    </message>
    <message>
        <source>Parameter not set</source>
        <translation>설정이 적용되지 않았습니다</translation>
    </message>
</context>
<context>
    <name>TwoButtonDialog</name>
    <message>
        <source>Back</source>
        <translation>뒤로</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>확인</translation>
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
        <translation>뒤로</translation>
    </message>
    <message>
        <source>Disk</source>
        <translation>내장 메모리</translation>
    </message>
    <message>
        <source>USB Device</source>
        <translation>USB 장치</translation>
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
        <translation>필라멘트 빼기</translation>
    </message>
    <message>
        <source>Heating...</source>
        <translation>가열 중...</translation>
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
        <translation>취소</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>뒤로</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>넣기</translation>
    </message>
    <message>
        <source>Extruder heating...</source>
        <translation>압출기 가열 중...</translation>
    </message>
    <message>
        <source>Unloading the filament
 about 1 minute...</source>
        <translation>필라멘트 빼는 중
 약 1분...</translation>
    </message>
    <message>
        <source>Unloading completed</source>
        <translation>필라멘트 빼기 완료</translation>
    </message>
    <message>
        <source>Abnormal temperature,
Please check the extruder.</source>
        <translation>온도 이상,
압출기를 확인하세요.</translation>
    </message>
    <message>
        <source>Cancel unload</source>
        <translation>빼기 취소</translation>
    </message>
    <message>
        <source>Are you sure to
 cancel unload?</source>
        <translation>필라멘트 빼기를
 취소하시겠습니까?</translation>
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
        <translation>뒤로</translation>
    </message>
    <message>
        <source>Checking version 
 information...</source>
        <translation>버전 정보 
 확인 중...</translation>
    </message>
    <message>
        <source>Poor network, please
check the network and
try again !</source>
        <translation>네트워크가 불안정합니다.
네트워크를 확인하고
다시 시도하세요 !</translation>
    </message>
    <message>
        <source>Downloading...</source>
        <translation>다운로드 중...</translation>
    </message>
    <message>
        <source>Upgrade Error</source>
        <translation>업그레이드 오류</translation>
    </message>
    <message>
        <source>Installing...</source>
        <translation>설치 중...</translation>
    </message>
    <message>
        <source>Upgrade completed, 
Please restart the machine！</source>
        <translation>업그레이드 완료, 
기기를 다시 시작하세요！</translation>
    </message>
    <message>
        <source>It&apos;s the latest version.</source>
        <translation>최신 버전입니다.</translation>
    </message>
    <message>
        <source>kernel downloading...</source>
        <translation>커널 다운로드 중...</translation>
    </message>
    <message>
        <source>control downloading...</source>
        <translation>제어 프로그램 다운로드 중...</translation>
    </message>
    <message>
        <source>library downloading...</source>
        <translation>라이브러리 다운로드 중...</translation>
    </message>
    <message>
        <source>software downloading...</source>
        <translation>소프트웨어 다운로드 중...</translation>
    </message>
    <message>
        <source>A new version is found.</source>
        <translation>새 버전이 있습니다.</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>확인</translation>
    </message>
    <message>
        <source>A new version is found.
 Upgrade firmware?</source>
        <translation>새 버전이 있습니다.
 펌웨어를 업그레이드할까요?</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>예</translation>
    </message>
    <message>
        <source>No</source>
        <translation>아니요</translation>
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
        <translation>연결 안 됨</translation>
    </message>
    <message>
        <source>Wi-Fi</source>
        <translation>Wi-Fi</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>뒤로</translation>
    </message>
    <message>
        <source>1/1</source>
        <translation>1/1</translation>
    </message>
    <message>
        <source>Scanning…</source>
        <translation>검색 중…</translation>
    </message>
    <message>
        <source>Forget SSID</source>
        <translation>SSID 삭제</translation>
    </message>
    <message>
        <source>SSID has been connected</source>
        <translation>이 SSID에 연결됨</translation>
    </message>
    <message>
        <source>Please retry</source>
        <translation>다시 시도하세요</translation>
    </message>
    <message>
        <source>Password is too short</source>
        <translation>비밀번호가 너무 짧습니다</translation>
    </message>
    <message>
        <source>Password is
 less than 8 characters</source>
        <translation>비밀번호가
 8자 미만입니다</translation>
    </message>
    <message>
        <source>Connecting...</source>
        <translation>연결 중...</translation>
    </message>
    <message>
        <source>Connection failed</source>
        <translation>연결 실패</translation>
    </message>
    <message>
        <source>This connection failed</source>
        <translation>연결하지 못했습니다</translation>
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
        <translation>보정 중, 기다려 주세요...</translation>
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
        <translation>뒤로</translation>
    </message>
    <message>
        <source>Heating, please wait...!</source>
        <translation>가열 중, 기다려 주세요...!</translation>
    </message>
    <message>
        <source>Completed!</source>
        <translation>완료!</translation>
    </message>
</context>
<context>
    <name>myServer</name>
    <message>
        <source>Storage space is not enough</source>
        <translation>저장 공간이 부족합니다</translation>
    </message>
    <message>
        <source>Receive file</source>
        <translation>파일 수신</translation>
    </message>
    <message>
        <source>Receive file failure</source>
        <translation>파일 수신 실패</translation>
    </message>
    <message>
        <source>Abort file transfer</source>
        <translation>파일 전송 중단됨</translation>
    </message>
    <message>
        <source>CRC ERROR</source>
        <translation>CRC 오류</translation>
    </message>
    <message>
        <source>Please check network,
try again!</source>
        <translation>네트워크를 확인하고
다시 시도하세요!</translation>
    </message>
</context>
</TS>
