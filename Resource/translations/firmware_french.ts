<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>ABSPreHeat</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;ABS Nozzle Temp&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;Temp. buse ABS&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;ABS Platform Temp&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;Temp. plateau ABS&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Valider</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Retour</translation>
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
        <translation>Modèle&#xa0;:</translation>
    </message>
    <message>
        <source>Software Version:</source>
        <translation>Version logicielle&#xa0;:</translation>
    </message>
    <message>
        <source>IP Address:</source>
        <translation>Adresse IP&#xa0;:</translation>
    </message>
    <message>
        <source>Wi-Fi MAC:</source>
        <translation>MAC Wi-Fi&#xa0;:</translation>
    </message>
    <message>
        <source>Usage Counter:</source>
        <translation>Durée d&apos;utilisation&#xa0;:</translation>
    </message>
    <message>
        <source>Serial No:</source>
        <translation>N° de série&#xa0;:</translation>
    </message>
    <message>
        <source>Momery Remaining:</source>
        <translation>Mémoire libre&#xa0;:</translation>
    </message>
    <message>
        <source>Email:</source>
        <translation>E-mail&#xa0;:</translation>
    </message>
    <message>
        <source>Website:</source>
        <translation>Site web&#xa0;:</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Retour</translation>
    </message>
    <message>
        <source> hours</source>
        <translation> heures</translation>
    </message>
    <message>
        <source>No Network</source>
        <translation>Pas de réseau</translation>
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
        <translation>Aucune clé USB détectée&#xa0;!</translation>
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
        <translation>Retour</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copier</translation>
    </message>
    <message>
        <source>Build</source>
        <translation>Imprimer</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Effacer</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Attention</translation>
    </message>
    <message>
        <source>Adjust servo angle to 
complete program upgrade</source>
        <translation>Réglez l&apos;angle du servo 
pour finir la mise à jour</translation>
    </message>
    <message>
        <source>Are you sure to delete</source>
        <translation>Supprimer le fichier</translation>
    </message>
    <message>
        <source>Are you sure
 to delete the file?</source>
        <translation>Voulez-vous vraiment
 supprimer ce fichier&#xa0;?</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Copy File</source>
        <translation>Copier le fichier</translation>
    </message>
    <message>
        <source>Waiting...</source>
        <translation>Patientez...</translation>
    </message>
    <message>
        <source>Please retry</source>
        <translation>Veuillez réessayer</translation>
    </message>
    <message>
        <source>Please insert USB Disk !</source>
        <translation>Insérez une clé USB&#xa0;!</translation>
    </message>
    <message>
        <source>Storage space is not enough</source>
        <translation>Espace insuffisant</translation>
    </message>
    <message>
        <source>Copying...</source>
        <translation>Copie...</translation>
    </message>
    <message>
        <source>Verifying file...</source>
        <translation>Vérification du fichier...</translation>
    </message>
    <message>
        <source>Copy completed</source>
        <translation>Copie terminée</translation>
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
        <translation>Temps écoulé</translation>
    </message>
    <message>
        <source>Time Remaining</source>
        <translation>Temps restant</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>Arrêter</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Régler</translation>
    </message>
    <message>
        <source>File format error</source>
        <translation>Format de fichier invalide</translation>
    </message>
    <message>
        <source>Print failed to start.
Please try again.</source>
        <translation>Échec du démarrage.
Veuillez réessayer.</translation>
    </message>
    <message>
        <source>Out of material.You can
load more material to
continue this print.</source>
        <translation>Plus de filament. Vous
pouvez en recharger pour
continuer l&apos;impression.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Reprise</translation>
    </message>
    <message>
        <source>Pausing...
please wait...</source>
        <translation>Mise en pause...
veuillez patienter...</translation>
    </message>
    <message>
        <source>Prepare to resume...</source>
        <translation>Préparation de la reprise...</translation>
    </message>
    <message>
        <source>No material detected. Please
load material before resuming
the print.</source>
        <translation>Aucun filament détecté.
Chargez du filament avant
de reprendre l&apos;impression.</translation>
    </message>
    <message>
        <source>Cancel print job</source>
        <translation>Annuler l&apos;impression</translation>
    </message>
    <message>
        <source>Are you sure to
 cancel print job?</source>
        <translation>Voulez-vous vraiment
 annuler l&apos;impression&#xa0;?</translation>
    </message>
    <message>
        <source>YES</source>
        <translation>OUI</translation>
    </message>
    <message>
        <source>NO</source>
        <translation>NON</translation>
    </message>
    <message>
        <source>Cancelling Build...</source>
        <translation>Annulation en cours...</translation>
    </message>
    <message>
        <source>The printer did not
finish stopping.
Please check the printer.</source>
        <translation>L&apos;imprimante n&apos;a pas
fini de s&apos;arrêter.
Vérifiez l&apos;imprimante.</translation>
    </message>
    <message>
        <source>Build Completed</source>
        <translation>Impression terminée</translation>
    </message>
    <message>
        <source>Build completed!</source>
        <translation>Impression terminée&#xa0;!</translation>
    </message>
    <message>
        <source>Abnormally print.
Please check the extruder.</source>
        <translation>Impression anormale.
Vérifiez l&apos;extrudeur.</translation>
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
        <translation>Mettre en pause</translation>
    </message>
    <message>
        <source>Pause print job?</source>
        <translation>Suspendre l&apos;impression&#xa0;?</translation>
    </message>
</context>
<context>
    <name>CExecuteReturnHome</name>
    <message>
        <source>Homing failed</source>
        <translation>Échec de la mise
à l&apos;origine</translation>
    </message>
</context>
<context>
    <name>CmdProcess</name>
    <message>
        <source>Copying...</source>
        <translation>Copie...</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copie</translation>
    </message>
    <message>
        <source>Copy complete!</source>
        <translation>Copie terminée&#xa0;!</translation>
    </message>
    <message>
        <source>Copy failed!</source>
        <translation>Échec de la copie&#xa0;!</translation>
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
        <translation>Retour</translation>
    </message>
    <message>
        <source>Move</source>
        <translation>Déplacer</translation>
    </message>
    <message>
        <source>Motor</source>
        <translation>Moteurs</translation>
    </message>
    <message>
        <source>Homing</source>
        <translation>Mise à l&apos;origine</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>Charger</translation>
    </message>
    <message>
        <source>Unload</source>
        <translation>Décharger</translation>
    </message>
    <message>
        <source>Preheat</source>
        <translation>Préchauffer</translation>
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
        <translation>Démarrer</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Retour</translation>
    </message>
    <message>
        <source> Factory Setting</source>
        <translation> Réglages d&apos;usine</translation>
    </message>
    <message>
        <source>Restored to factory setting.</source>
        <translation>Réglages d&apos;usine restaurés.</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Confirmer</translation>
    </message>
    <message>
        <source>Restore to factory setting?</source>
        <translation>Restaurer les réglages d&apos;usine&#xa0;?</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Oui</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Non</translation>
    </message>
    <message>
        <source>Completed</source>
        <translation>Terminé</translation>
    </message>
    <message>
        <source>Restored to factory setting</source>
        <translation>Réglages d&apos;usine restaurés</translation>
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
        <translation>Mise à l&apos;origine, patientez...</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Retour</translation>
    </message>
    <message>
        <source>Homing completed</source>
        <translation>Origine atteinte</translation>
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
        <translation>Retour</translation>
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
        <translation>Retour</translation>
    </message>
    <message>
        <source>Cannot load the translation file %1.qm</source>
        <translation>Impossible de charger %1.qm</translation>
    </message>
    <message>
        <source>Cannot load the language %1</source>
        <translation>Langue %1 indisponible</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Langue</translation>
    </message>
</context>
<context>
    <name>Leveling</name>
    <message>
        <source>Level</source>
        <translation>Nivellement</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Retour</translation>
    </message>
    <message>
        <source>Z Calibration</source>
        <translation>Calibrage Z</translation>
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
        <translation>Charger</translation>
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
        <translation>Chauffe...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Extruder heating...</source>
        <translation>Chauffe de l&apos;extrudeur...</translation>
    </message>
    <message>
        <source>Preheat completed.
 Begin loading...</source>
        <translation>Préchauffage terminé.
 Chargement...</translation>
    </message>
    <message>
        <source>Loading,about 1-2 minute
Press ok when new color appears</source>
        <translation>Chargement, env. 1-2 minutes
OK dès que la couleur change</translation>
    </message>
    <message>
        <source>ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Abnormal temperature,
please check the extruder.</source>
        <translation>Température anormale,
vérifiez l&apos;extrudeur.</translation>
    </message>
    <message>
        <source>Cancel load</source>
        <translation>Annuler le chargement</translation>
    </message>
    <message>
        <source>Are you sure to
 cancel load?</source>
        <translation>Voulez-vous vraiment
 annuler le chargement&#xa0;?</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Board not answering</source>
        <translation>La carte ne répond pas</translation>
    </message>
    <message>
        <source>Build</source>
        <translation>Imprimer</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Réglages</translation>
    </message>
    <message>
        <source>Control</source>
        <translation>Contrôle</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>Nivellement</translation>
    </message>
    <message>
        <source>MainWindow</source>
        <translation>MainWindow</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Attention</translation>
    </message>
    <message>
        <source>Adjust servo angle to 
complete program upgrade</source>
        <translation>Réglez l&apos;angle du servo 
pour finir la mise à jour</translation>
    </message>
    <message>
        <source>Resume the uncompleted
print job?</source>
        <translation>Reprendre l&apos;impression
interrompue&#xa0;?</translation>
    </message>
    <message>
        <source>YES</source>
        <translation>OUI</translation>
    </message>
    <message>
        <source>NO</source>
        <translation>NON</translation>
    </message>
    <message>
        <source>USB Disk mount error!
Please try again.</source>
        <translation>Erreur de montage USB&#xa0;!
Veuillez réessayer.</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Confirmer</translation>
    </message>
    <message>
        <source>A new version is found.
 Update firmware?</source>
        <translation>Nouvelle version trouvée.
 Mettre à jour&#xa0;?</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Oui</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Non</translation>
    </message>
    <message>
        <source>A new version is found.</source>
        <translation>Nouvelle version trouvée.</translation>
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
        <translation>Retour</translation>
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
        <translation>Temp. buse PLA</translation>
    </message>
    <message>
        <source>PLA Platform Temp</source>
        <translation>Temp. plateau PLA</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Valider</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Retour</translation>
    </message>
</context>
<context>
    <name>PageFrame</name>
    <message>
        <source>Back</source>
        <translation>Retour</translation>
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
        <translation>Dévissez l&apos;écrou concerné sous
le plateau jusqu&apos;au contact
 de la buse.</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Retour</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Suivant</translation>
    </message>
    <message>
        <source>Pre-adjusting, please wait...</source>
        <translation>Pré-réglage,
patientez...</translation>
    </message>
    <message>
        <source>Leveling completed!</source>
        <translation>Nivellement terminé&#xa0;!</translation>
    </message>
    <message>
        <source>Complete</source>
        <translation>Terminer</translation>
    </message>
    <message>
        <source>Moving to point 2.
Please wait...</source>
        <translation>Vers le point 2.
Veuillez patienter...</translation>
    </message>
    <message>
        <source>Moving to point 3.
Please wait...</source>
        <translation>Vers le point 3.
Veuillez patienter...</translation>
    </message>
    <message>
        <source>Moving to point 4.
Please wait...</source>
        <translation>Vers le point 4.
Veuillez patienter...</translation>
    </message>
    <message>
        <source>Calibration is stored. Extruder is homing...</source>
        <translation>Calibrage enregistré. Retour à l&apos;origine...</translation>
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
        <translation>Retour</translation>
    </message>
    <message>
        <source>220℃</source>
        <translation>220℃</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Démarrer</translation>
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
        <translation>Annuler</translation>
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
        <translation>Retour</translation>
    </message>
    <message>
        <source>PLA Preheat</source>
        <translation>Préchauffage PLA</translation>
    </message>
    <message>
        <source>ABS Preheat</source>
        <translation>Préchauffage ABS</translation>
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
        <translation>Retour</translation>
    </message>
    <message>
        <source>Print Speed</source>
        <translation>Vitesse</translation>
    </message>
    <message>
        <source>Extruder</source>
        <translation>Extrudeur</translation>
    </message>
    <message>
        <source>Platform</source>
        <translation>Plateau</translation>
    </message>
    <message>
        <source>Z -Offset</source>
        <translation>Décalage Z</translation>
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
        <translation>Paramètres appliqués.</translation>
    </message>
    <message>
        <source>Parameter set successfully</source>
        <translation>Paramètres appliqués</translation>
    </message>
</context>
<context>
    <name>ProgressDialog</name>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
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
        <translation>N° de série</translation>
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
        <translation>Température</translation>
    </message>
    <message>
        <source>Wi-Fi</source>
        <translation>Wi-Fi</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Langue</translation>
    </message>
    <message>
        <source>Transmission Ratio</source>
        <translation>Pas par mm</translation>
    </message>
    <message>
        <source>Resume Print</source>
        <translation>Reprise d&apos;impression</translation>
    </message>
    <message>
        <source>Filament Detect</source>
        <translation>Détection filament</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>Éclairage</translation>
    </message>
    <message>
        <source>Buzzer</source>
        <translation>Bip sonore</translation>
    </message>
    <message>
        <source>Factory Reset</source>
        <translation>Réglages d&apos;usine</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Infos</translation>
    </message>
    <message>
        <source>Upgrade</source>
        <translation>Mise à jour</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Retour</translation>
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
        <translation>Tout</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Retour</translation>
    </message>
    <message>
        <source>Please insert USB Disk !</source>
        <translation>Insérez une clé USB&#xa0;!</translation>
    </message>
    <message>
        <source>Storage space is not enough</source>
        <translation>Espace insuffisant</translation>
    </message>
    <message>
        <source>Copy File...</source>
        <translation>Copie du fichier...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Verifying file...</source>
        <translation>Vérification du fichier...</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Copy Failed</source>
        <translation>Échec de la copie</translation>
    </message>
    <message>
        <source>Copy Completed</source>
        <translation>Copie terminée</translation>
    </message>
    <message>
        <source>Are you sure to delete</source>
        <translation>Supprimer le fichier</translation>
    </message>
    <message>
        <source>Are you sure
 to delete the file?</source>
        <translation>Voulez-vous vraiment
 supprimer ce fichier&#xa0;?</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Deleting...</source>
        <translation>Suppression...</translation>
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
        <translation>Retour</translation>
    </message>
    <message>
        <source>PLA Preheat Setting</source>
        <translation>Préchauffage PLA</translation>
    </message>
    <message>
        <source>ABS Preheat Setting</source>
        <translation>Préchauffage ABS</translation>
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
        <translation>Angle bas</translation>
    </message>
    <message>
        <source>Upward Angle</source>
        <translation>Angle haut</translation>
    </message>
    <message>
        <source>StartUpward</source>
        <translation>Appliquer haut</translation>
    </message>
    <message>
        <source>StartDownward</source>
        <translation>Appliquer bas</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Retour</translation>
    </message>
    <message>
        <source>homing, please wait...</source>
        <translation>Mise à l&apos;origine,
patientez...</translation>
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
        <translation>Chauffer le plateau&#xa0;?</translation>
    </message>
    <message>
        <source>60℃</source>
        <translation>60℃</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Oui</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Non</translation>
    </message>
</context>
<context>
    <name>TransmissionRatio</name>
    <message>
        <source>Save</source>
        <translation>Valider</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Retour</translation>
    </message>
    <message>
        <source>Ratio X</source>
        <translation>Axe X</translation>
    </message>
    <message>
        <source>Ratio Y</source>
        <translation>Axe Y</translation>
    </message>
    <message>
        <source>Ratio Z</source>
        <translation>Axe Z</translation>
    </message>
    <message>
        <source>Ratio E</source>
        <translation>Axe E</translation>
    </message>
    <message>
        <source>Parameter set successfully.</source>
        <translation>Paramètres appliqués.</translation>
    </message>
    <message>
        <source>Parameter set successfully</source>
        <translation>Paramètres appliqués</translation>
    </message>
    <message>
        <source>Parameter not set</source>
        <translation>Paramètres non appliqués</translation>
    </message>
</context>
<context>
    <name>TwoButtonDialog</name>
    <message>
        <source>Back</source>
        <translation>Retour</translation>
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
        <translation>Retour</translation>
    </message>
    <message>
        <source>Disk</source>
        <translation>Mémoire</translation>
    </message>
    <message>
        <source>USB Device</source>
        <translation>Clé USB</translation>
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
        <translation>Décharger</translation>
    </message>
    <message>
        <source>Heating...</source>
        <translation>Chauffe...</translation>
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
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Retour</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>Charger</translation>
    </message>
    <message>
        <source>Extruder heating...</source>
        <translation>Chauffe de l&apos;extrudeur...</translation>
    </message>
    <message>
        <source>Unloading the filament
 about 1 minute...</source>
        <translation>Déchargement du filament
 environ 1 minute...</translation>
    </message>
    <message>
        <source>Unloading completed</source>
        <translation>Déchargement terminé</translation>
    </message>
    <message>
        <source>Abnormal temperature,
Please check the extruder.</source>
        <translation>Température anormale,
Vérifiez l&apos;extrudeur.</translation>
    </message>
    <message>
        <source>Cancel unload</source>
        <translation>Annuler le déchargement</translation>
    </message>
    <message>
        <source>Are you sure to
 cancel unload?</source>
        <translation>Voulez-vous vraiment
 annuler le déchargement&#xa0;?</translation>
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
        <translation>Retour</translation>
    </message>
    <message>
        <source>Checking version 
 information...</source>
        <translation>Vérification de la 
 version...</translation>
    </message>
    <message>
        <source>Poor network, please
check the network and
try again !</source>
        <translation>Réseau faible, veuillez
vérifier le réseau et
réessayer&#xa0;!</translation>
    </message>
    <message>
        <source>Downloading...</source>
        <translation>Téléchargement...</translation>
    </message>
    <message>
        <source>Upgrade Error</source>
        <translation>Échec de la mise à jour</translation>
    </message>
    <message>
        <source>Installing...</source>
        <translation>Installation...</translation>
    </message>
    <message>
        <source>Upgrade completed, 
Please restart the machine！</source>
        <translation>Mise à jour terminée, 
Redémarrez la machine！</translation>
    </message>
    <message>
        <source>It&apos;s the latest version.</source>
        <translation>Version déjà à jour.</translation>
    </message>
    <message>
        <source>kernel downloading...</source>
        <translation>Chargement du noyau...</translation>
    </message>
    <message>
        <source>control downloading...</source>
        <translation>Chargement du contrôle...</translation>
    </message>
    <message>
        <source>library downloading...</source>
        <translation>Chargement des librairies...</translation>
    </message>
    <message>
        <source>software downloading...</source>
        <translation>Chargement du logiciel...</translation>
    </message>
    <message>
        <source>A new version is found.</source>
        <translation>Nouvelle version trouvée.</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Confirmer</translation>
    </message>
    <message>
        <source>A new version is found.
 Upgrade firmware?</source>
        <translation>Nouvelle version trouvée.
 Mettre à jour&#xa0;?</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Oui</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Non</translation>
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
        <translation>Non connecté</translation>
    </message>
    <message>
        <source>Wi-Fi</source>
        <translation>Wi-Fi</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Retour</translation>
    </message>
    <message>
        <source>1/1</source>
        <translation>1/1</translation>
    </message>
    <message>
        <source>Scanning…</source>
        <translation>Recherche…</translation>
    </message>
    <message>
        <source>Forget SSID</source>
        <translation>Oublier le réseau</translation>
    </message>
    <message>
        <source>SSID has been connected</source>
        <translation>Connecté au réseau</translation>
    </message>
    <message>
        <source>Please retry</source>
        <translation>Veuillez réessayer</translation>
    </message>
    <message>
        <source>Password is too short</source>
        <translation>Mot de passe trop court</translation>
    </message>
    <message>
        <source>Password is
 less than 8 characters</source>
        <translation>Mot de passe de
 moins de 8 caractères</translation>
    </message>
    <message>
        <source>Connecting...</source>
        <translation>Connexion...</translation>
    </message>
    <message>
        <source>Connection failed</source>
        <translation>Échec de connexion</translation>
    </message>
    <message>
        <source>This connection failed</source>
        <translation>La connexion a échoué</translation>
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
        <translation>Calibrage, patientez...</translation>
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
        <translation>Retour</translation>
    </message>
    <message>
        <source>Heating, please wait...!</source>
        <translation>Chauffe, patientez...!</translation>
    </message>
    <message>
        <source>Completed!</source>
        <translation>Terminé&#xa0;!</translation>
    </message>
</context>
<context>
    <name>myServer</name>
    <message>
        <source>Storage space is not enough</source>
        <translation>Espace insuffisant</translation>
    </message>
    <message>
        <source>Receive file</source>
        <translation>Réception du fichier</translation>
    </message>
    <message>
        <source>Receive file failure</source>
        <translation>Échec de réception</translation>
    </message>
    <message>
        <source>Abort file transfer</source>
        <translation>Transfert interrompu</translation>
    </message>
    <message>
        <source>CRC ERROR</source>
        <translation>ERREUR CRC</translation>
    </message>
    <message>
        <source>Please check network,
try again!</source>
        <translation>Vérifiez le réseau,
puis réessayez&#xa0;!</translation>
    </message>
</context>
</TS>
