<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>ABSPreHeat</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;ABS Nozzle Temp&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;Temp. boquilla ABS&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;ABS Platform Temp&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;Temp. cama ABS&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Atrás</translation>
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
        <translation>Modelo:</translation>
    </message>
    <message>
        <source>Software Version:</source>
        <translation>Versión de software:</translation>
    </message>
    <message>
        <source>IP Address:</source>
        <translation>Dirección IP:</translation>
    </message>
    <message>
        <source>Wi-Fi MAC:</source>
        <translation>MAC Wi-Fi:</translation>
    </message>
    <message>
        <source>Usage Counter:</source>
        <translation>Tiempo de uso:</translation>
    </message>
    <message>
        <source>Serial No:</source>
        <translation>N.º de serie:</translation>
    </message>
    <message>
        <source>Momery Remaining:</source>
        <translation>Memoria libre:</translation>
    </message>
    <message>
        <source>Email:</source>
        <translation>Correo:</translation>
    </message>
    <message>
        <source>Website:</source>
        <translation>Sitio web:</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Atrás</translation>
    </message>
    <message>
        <source> hours</source>
        <translation> horas</translation>
    </message>
    <message>
        <source>No Network</source>
        <translation>Sin red</translation>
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
        <translation>¡No se detecta memoria USB!</translation>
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
        <translation>Aceptar</translation>
    </message>
</context>
<context>
    <name>AdjustAngleDialog</name>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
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
        <translation>Atrás</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copiar</translation>
    </message>
    <message>
        <source>Build</source>
        <translation>Imprimir</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Aviso</translation>
    </message>
    <message>
        <source>Adjust servo angle to 
complete program upgrade</source>
        <translation>Ajuste el ángulo del servo 
para acabar de actualizar</translation>
    </message>
    <message>
        <source>Are you sure to delete</source>
        <translation>Eliminar archivo</translation>
    </message>
    <message>
        <source>Are you sure
 to delete the file?</source>
        <translation>¿Seguro que desea
 eliminar el archivo?</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Copy File</source>
        <translation>Copiar archivo</translation>
    </message>
    <message>
        <source>Waiting...</source>
        <translation>Espere...</translation>
    </message>
    <message>
        <source>Please retry</source>
        <translation>Inténtelo de nuevo</translation>
    </message>
    <message>
        <source>Please insert USB Disk !</source>
        <translation>¡Inserte una memoria USB!</translation>
    </message>
    <message>
        <source>Storage space is not enough</source>
        <translation>Espacio insuficiente</translation>
    </message>
    <message>
        <source>Copying...</source>
        <translation>Copiando...</translation>
    </message>
    <message>
        <source>Verifying file...</source>
        <translation>Verificando archivo...</translation>
    </message>
    <message>
        <source>Copy completed</source>
        <translation>Copia completada</translation>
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
        <translation>Transcurrido</translation>
    </message>
    <message>
        <source>Time Remaining</source>
        <translation>Restante</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>Detener</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pausa</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Ajustes</translation>
    </message>
    <message>
        <source>File format error</source>
        <translation>Error de formato de archivo</translation>
    </message>
    <message>
        <source>Print failed to start.
Please try again.</source>
        <translation>No se pudo iniciar.
Inténtelo de nuevo.</translation>
    </message>
    <message>
        <source>Out of material.You can
load more material to
continue this print.</source>
        <translation>Sin filamento. Puede
cargar más filamento
para seguir imprimiendo.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Seguir</translation>
    </message>
    <message>
        <source>Pausing...
please wait...</source>
        <translation>Pausando...
espere, por favor...</translation>
    </message>
    <message>
        <source>Prepare to resume...</source>
        <translation>Preparando reanudación...</translation>
    </message>
    <message>
        <source>No material detected. Please
load material before resuming
the print.</source>
        <translation>No se detecta filamento.
Cargue filamento antes de
reanudar la impresión.</translation>
    </message>
    <message>
        <source>Cancel print job</source>
        <translation>Cancelar impresión</translation>
    </message>
    <message>
        <source>Are you sure to
 cancel print job?</source>
        <translation>¿Seguro que desea
 cancelar la impresión?</translation>
    </message>
    <message>
        <source>YES</source>
        <translation>SÍ</translation>
    </message>
    <message>
        <source>NO</source>
        <translation>NO</translation>
    </message>
    <message>
        <source>Cancelling Build...</source>
        <translation>Cancelando...</translation>
    </message>
    <message>
        <source>The printer did not
finish stopping.
Please check the printer.</source>
        <translation>La impresora no
terminó de detenerse.
Revise la impresora.</translation>
    </message>
    <message>
        <source>Build Completed</source>
        <translation>Impresión completada</translation>
    </message>
    <message>
        <source>Build completed!</source>
        <translation>¡Impresión completada!</translation>
    </message>
    <message>
        <source>Abnormally print.
Please check the extruder.</source>
        <translation>Impresión anómala.
Revise el extrusor.</translation>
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
        <translation>Pausar impresión</translation>
    </message>
    <message>
        <source>Pause print job?</source>
        <translation>¿Pausar la impresión?</translation>
    </message>
</context>
<context>
    <name>CExecuteReturnHome</name>
    <message>
        <source>Homing failed</source>
        <translation>Error al ir al origen</translation>
    </message>
</context>
<context>
    <name>CmdProcess</name>
    <message>
        <source>Copying...</source>
        <translation>Copiando...</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copia</translation>
    </message>
    <message>
        <source>Copy complete!</source>
        <translation>¡Copia completada!</translation>
    </message>
    <message>
        <source>Copy failed!</source>
        <translation>¡Error al copiar!</translation>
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
        <translation>Atrás</translation>
    </message>
    <message>
        <source>Move</source>
        <translation>Mover</translation>
    </message>
    <message>
        <source>Motor</source>
        <translation>Motores</translation>
    </message>
    <message>
        <source>Homing</source>
        <translation>Ir al origen</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>Cargar</translation>
    </message>
    <message>
        <source>Unload</source>
        <translation>Descargar</translation>
    </message>
    <message>
        <source>Preheat</source>
        <translation>Precalentar</translation>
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
        <translation>Iniciar</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Atrás</translation>
    </message>
    <message>
        <source> Factory Setting</source>
        <translation> Ajustes de fábrica</translation>
    </message>
    <message>
        <source>Restored to factory setting.</source>
        <translation>Ajustes restaurados.</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Confirmar</translation>
    </message>
    <message>
        <source>Restore to factory setting?</source>
        <translation>¿Restaurar ajustes de fábrica?</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Sí</translation>
    </message>
    <message>
        <source>No</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Completed</source>
        <translation>Completado</translation>
    </message>
    <message>
        <source>Restored to factory setting</source>
        <translation>Ajustes restaurados</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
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
        <translation>Yendo al origen, espere...</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Atrás</translation>
    </message>
    <message>
        <source>Homing completed</source>
        <translation>Origen alcanzado</translation>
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
        <translation>Atrás</translation>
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
        <translation>Atrás</translation>
    </message>
    <message>
        <source>Cannot load the translation file %1.qm</source>
        <translation>No se puede cargar %1.qm</translation>
    </message>
    <message>
        <source>Cannot load the language %1</source>
        <translation>Idioma %1 no disponible</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Idioma</translation>
    </message>
</context>
<context>
    <name>Leveling</name>
    <message>
        <source>Level</source>
        <translation>Nivelar</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Atrás</translation>
    </message>
    <message>
        <source>Z Calibration</source>
        <translation>Calibración Z</translation>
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
        <translation>Cargar</translation>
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
        <translation>Calentando...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Extruder heating...</source>
        <translation>Calentando extrusor...</translation>
    </message>
    <message>
        <source>Preheat completed.
 Begin loading...</source>
        <translation>Precalentamiento listo.
 Cargando...</translation>
    </message>
    <message>
        <source>Loading,about 1-2 minute
Press ok when new color appears</source>
        <translation>Cargando, unos 1-2 minutos
Pulse Aceptar con
el nuevo color</translation>
    </message>
    <message>
        <source>ok</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Abnormal temperature,
please check the extruder.</source>
        <translation>Temperatura anómala,
revise el extrusor.</translation>
    </message>
    <message>
        <source>Cancel load</source>
        <translation>Cancelar carga</translation>
    </message>
    <message>
        <source>Are you sure to
 cancel load?</source>
        <translation>¿Seguro que desea
 cancelar la carga?</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Board not answering</source>
        <translation>La placa no responde</translation>
    </message>
    <message>
        <source>Build</source>
        <translation>Imprimir</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Ajustes</translation>
    </message>
    <message>
        <source>Control</source>
        <translation>Control</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>Nivelar</translation>
    </message>
    <message>
        <source>MainWindow</source>
        <translation>MainWindow</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Aviso</translation>
    </message>
    <message>
        <source>Adjust servo angle to 
complete program upgrade</source>
        <translation>Ajuste el ángulo del servo 
para acabar de actualizar</translation>
    </message>
    <message>
        <source>Resume the uncompleted
print job?</source>
        <translation>¿Reanudar la impresión
interrumpida?</translation>
    </message>
    <message>
        <source>YES</source>
        <translation>SÍ</translation>
    </message>
    <message>
        <source>NO</source>
        <translation>NO</translation>
    </message>
    <message>
        <source>USB Disk mount error!
Please try again.</source>
        <translation>¡Error al montar el USB!
Inténtelo de nuevo.</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Confirmar</translation>
    </message>
    <message>
        <source>A new version is found.
 Update firmware?</source>
        <translation>Hay una nueva versión.
 ¿Actualizar el firmware?</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Sí</translation>
    </message>
    <message>
        <source>No</source>
        <translation>No</translation>
    </message>
    <message>
        <source>A new version is found.</source>
        <translation>Hay una nueva versión.</translation>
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
        <translation>Atrás</translation>
    </message>
</context>
<context>
    <name>OneButtonDialog</name>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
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
        <translation>Temp. boquilla PLA</translation>
    </message>
    <message>
        <source>PLA Platform Temp</source>
        <translation>Temp. cama PLA</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Atrás</translation>
    </message>
</context>
<context>
    <name>PageFrame</name>
    <message>
        <source>Back</source>
        <translation>Atrás</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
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
        <translation>Afloje la tuerca indicada bajo
la plataforma hasta tocar
 la boquilla.</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Atrás</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Siguiente</translation>
    </message>
    <message>
        <source>Pre-adjusting, please wait...</source>
        <translation>Preajustando,
espere...</translation>
    </message>
    <message>
        <source>Leveling completed!</source>
        <translation>¡Nivelación completada!</translation>
    </message>
    <message>
        <source>Complete</source>
        <translation>Terminar</translation>
    </message>
    <message>
        <source>Moving to point 2.
Please wait...</source>
        <translation>Moviendo al punto 2.
Espere, por favor...</translation>
    </message>
    <message>
        <source>Moving to point 3.
Please wait...</source>
        <translation>Moviendo al punto 3.
Espere, por favor...</translation>
    </message>
    <message>
        <source>Moving to point 4.
Please wait...</source>
        <translation>Moviendo al punto 4.
Espere, por favor...</translation>
    </message>
    <message>
        <source>Calibration is stored. Extruder is homing...</source>
        <translation>Calibración guardada. Volviendo al origen...</translation>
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
        <translation>Atrás</translation>
    </message>
    <message>
        <source>220℃</source>
        <translation>220℃</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Iniciar</translation>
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
        <translation>Cancelar</translation>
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
        <translation>Atrás</translation>
    </message>
    <message>
        <source>PLA Preheat</source>
        <translation>Precalentar PLA</translation>
    </message>
    <message>
        <source>ABS Preheat</source>
        <translation>Precalentar ABS</translation>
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
        <translation>Atrás</translation>
    </message>
    <message>
        <source>Print Speed</source>
        <translation>Velocidad</translation>
    </message>
    <message>
        <source>Extruder</source>
        <translation>Extrusor</translation>
    </message>
    <message>
        <source>Platform</source>
        <translation>Plataforma</translation>
    </message>
    <message>
        <source>Z -Offset</source>
        <translation>Desfase Z</translation>
    </message>
    <message>
        <source>Filament</source>
        <translation>Filamento</translation>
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
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Parameter set successfully.</source>
        <translation>Parámetros aplicados.</translation>
    </message>
    <message>
        <source>Parameter set successfully</source>
        <translation>Parámetros aplicados</translation>
    </message>
</context>
<context>
    <name>ProgressDialog</name>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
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
        <translation>N.º de serie</translation>
    </message>
    <message>
        <source>X</source>
        <translation>X</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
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
        <translation>Temperatura</translation>
    </message>
    <message>
        <source>Wi-Fi</source>
        <translation>Wi-Fi</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Idioma</translation>
    </message>
    <message>
        <source>Transmission Ratio</source>
        <translation>Pasos por mm</translation>
    </message>
    <message>
        <source>Resume Print</source>
        <translation>Reanudar impresión</translation>
    </message>
    <message>
        <source>Filament Detect</source>
        <translation>Detección de filamento</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>Luz</translation>
    </message>
    <message>
        <source>Buzzer</source>
        <translation>Zumbador</translation>
    </message>
    <message>
        <source>Factory Reset</source>
        <translation>Ajustes de fábrica</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Información</translation>
    </message>
    <message>
        <source>Upgrade</source>
        <translation>Actualizar</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Atrás</translation>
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
        <translation>Todo</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Atrás</translation>
    </message>
    <message>
        <source>Please insert USB Disk !</source>
        <translation>¡Inserte una memoria USB!</translation>
    </message>
    <message>
        <source>Storage space is not enough</source>
        <translation>Espacio insuficiente</translation>
    </message>
    <message>
        <source>Copy File...</source>
        <translation>Copiando archivo...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Verifying file...</source>
        <translation>Verificando archivo...</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Copy Failed</source>
        <translation>Error al copiar</translation>
    </message>
    <message>
        <source>Copy Completed</source>
        <translation>Copia completada</translation>
    </message>
    <message>
        <source>Are you sure to delete</source>
        <translation>Eliminar archivo</translation>
    </message>
    <message>
        <source>Are you sure
 to delete the file?</source>
        <translation>¿Seguro que desea
 eliminar el archivo?</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Deleting...</source>
        <translation>Eliminando...</translation>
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
        <translation>Atrás</translation>
    </message>
    <message>
        <source>PLA Preheat Setting</source>
        <translation>Precalentar PLA</translation>
    </message>
    <message>
        <source>ABS Preheat Setting</source>
        <translation>Precalentar ABS</translation>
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
        <translation>Ángulo abajo</translation>
    </message>
    <message>
        <source>Upward Angle</source>
        <translation>Ángulo arriba</translation>
    </message>
    <message>
        <source>StartUpward</source>
        <translation>Aplicar arriba</translation>
    </message>
    <message>
        <source>StartDownward</source>
        <translation>Aplicar abajo</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Atrás</translation>
    </message>
    <message>
        <source>homing, please wait...</source>
        <translation>Yendo al origen,
espere...</translation>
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
        <translation>¿Calentar la plataforma?</translation>
    </message>
    <message>
        <source>60℃</source>
        <translation>60℃</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Sí</translation>
    </message>
    <message>
        <source>No</source>
        <translation>No</translation>
    </message>
</context>
<context>
    <name>TransmissionRatio</name>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Atrás</translation>
    </message>
    <message>
        <source>Ratio X</source>
        <translation>Eje X</translation>
    </message>
    <message>
        <source>Ratio Y</source>
        <translation>Eje Y</translation>
    </message>
    <message>
        <source>Ratio Z</source>
        <translation>Eje Z</translation>
    </message>
    <message>
        <source>Ratio E</source>
        <translation>Eje E</translation>
    </message>
    <message>
        <source>Parameter set successfully.</source>
        <translation>Parámetros aplicados.</translation>
    </message>
    <message>
        <source>Parameter set successfully</source>
        <translation>Parámetros aplicados</translation>
    </message>
    <message>
        <source>Parameter not set</source>
        <translation>Parámetros no aplicados</translation>
    </message>
</context>
<context>
    <name>TwoButtonDialog</name>
    <message>
        <source>Back</source>
        <translation>Atrás</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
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
        <translation>Atrás</translation>
    </message>
    <message>
        <source>Disk</source>
        <translation>Memoria</translation>
    </message>
    <message>
        <source>USB Device</source>
        <translation>Memoria USB</translation>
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
        <translation>Descargar</translation>
    </message>
    <message>
        <source>Heating...</source>
        <translation>Calentando...</translation>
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
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Atrás</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>Cargar</translation>
    </message>
    <message>
        <source>Extruder heating...</source>
        <translation>Calentando extrusor...</translation>
    </message>
    <message>
        <source>Unloading the filament
 about 1 minute...</source>
        <translation>Descargando filamento
 aprox. 1 minuto...</translation>
    </message>
    <message>
        <source>Unloading completed</source>
        <translation>Descarga completada</translation>
    </message>
    <message>
        <source>Abnormal temperature,
Please check the extruder.</source>
        <translation>Temperatura anómala,
Revise el extrusor.</translation>
    </message>
    <message>
        <source>Cancel unload</source>
        <translation>Cancelar descarga</translation>
    </message>
    <message>
        <source>Are you sure to
 cancel unload?</source>
        <translation>¿Seguro que desea
 cancelar la descarga?</translation>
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
        <translation>Atrás</translation>
    </message>
    <message>
        <source>Checking version 
 information...</source>
        <translation>Comprobando la 
 versión...</translation>
    </message>
    <message>
        <source>Poor network, please
check the network and
try again !</source>
        <translation>Red débil. ¡Revise
la red e inténtelo
de nuevo!</translation>
    </message>
    <message>
        <source>Downloading...</source>
        <translation>Descargando...</translation>
    </message>
    <message>
        <source>Upgrade Error</source>
        <translation>Error de actualización</translation>
    </message>
    <message>
        <source>Installing...</source>
        <translation>Instalando...</translation>
    </message>
    <message>
        <source>Upgrade completed, 
Please restart the machine！</source>
        <translation>Actualización completada, 
¡Reinicie la máquina！</translation>
    </message>
    <message>
        <source>It&apos;s the latest version.</source>
        <translation>Ya tiene la última versión.</translation>
    </message>
    <message>
        <source>kernel downloading...</source>
        <translation>Descargando el núcleo...</translation>
    </message>
    <message>
        <source>control downloading...</source>
        <translation>Descargando el control...</translation>
    </message>
    <message>
        <source>library downloading...</source>
        <translation>Descargando bibliotecas...</translation>
    </message>
    <message>
        <source>software downloading...</source>
        <translation>Descargando el software...</translation>
    </message>
    <message>
        <source>A new version is found.</source>
        <translation>Hay una nueva versión.</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Confirmar</translation>
    </message>
    <message>
        <source>A new version is found.
 Upgrade firmware?</source>
        <translation>Hay una nueva versión.
 ¿Actualizar el firmware?</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Sí</translation>
    </message>
    <message>
        <source>No</source>
        <translation>No</translation>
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
        <translation>Sin conexión</translation>
    </message>
    <message>
        <source>Wi-Fi</source>
        <translation>Wi-Fi</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Atrás</translation>
    </message>
    <message>
        <source>1/1</source>
        <translation>1/1</translation>
    </message>
    <message>
        <source>Scanning…</source>
        <translation>Buscando…</translation>
    </message>
    <message>
        <source>Forget SSID</source>
        <translation>Olvidar red</translation>
    </message>
    <message>
        <source>SSID has been connected</source>
        <translation>Conectado a la red</translation>
    </message>
    <message>
        <source>Please retry</source>
        <translation>Inténtelo de nuevo</translation>
    </message>
    <message>
        <source>Password is too short</source>
        <translation>Contraseña muy corta</translation>
    </message>
    <message>
        <source>Password is
 less than 8 characters</source>
        <translation>La contraseña tiene
 menos de 8 caracteres</translation>
    </message>
    <message>
        <source>Connecting...</source>
        <translation>Conectando...</translation>
    </message>
    <message>
        <source>Connection failed</source>
        <translation>Error de conexión</translation>
    </message>
    <message>
        <source>This connection failed</source>
        <translation>No se pudo conectar</translation>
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
        <translation>Calibrando, espere...</translation>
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
        <translation>Atrás</translation>
    </message>
    <message>
        <source>Heating, please wait...!</source>
        <translation>¡Calentando, espere...!</translation>
    </message>
    <message>
        <source>Completed!</source>
        <translation>¡Completado!</translation>
    </message>
</context>
<context>
    <name>myServer</name>
    <message>
        <source>Storage space is not enough</source>
        <translation>Espacio insuficiente</translation>
    </message>
    <message>
        <source>Receive file</source>
        <translation>Recibiendo archivo</translation>
    </message>
    <message>
        <source>Receive file failure</source>
        <translation>Error al recibir</translation>
    </message>
    <message>
        <source>Abort file transfer</source>
        <translation>Transferencia interrumpida</translation>
    </message>
    <message>
        <source>CRC ERROR</source>
        <translation>ERROR DE CRC</translation>
    </message>
    <message>
        <source>Please check network,
try again!</source>
        <translation>Revise la red e
¡inténtelo de nuevo!</translation>
    </message>
</context>
</TS>
