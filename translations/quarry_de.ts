<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>AboutDialog</name>
    <message>
        <source>~OK</source>
        <translation>~OK</translation>
    </message>
    <message>
        <source>About Quarry</source>
        <translation>Über Quarry</translation>
    </message>
</context>
<context>
    <name>AttributesDialog</name>
    <message>
        <source>~R (Read Only)</source>
        <translation>~R (Schreibgeschützt)</translation>
    </message>
    <message>
        <source>~S (Sytem)</source>
        <translation>~S (System)</translation>
    </message>
    <message>
        <source>~H (Hidden)</source>
        <translation>H (~Versteckt)</translation>
    </message>
    <message>
        <source>~A (Archive)</source>
        <translation>~A (Archiv)</translation>
    </message>
    <message>
        <source>A~pply</source>
        <translation>An~wenden</translation>
    </message>
    <message>
        <source>~Cancel</source>
        <translation>Abbre~chen</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Change Attributes</source>
        <translation>Attribute ändern</translation>
    </message>
</context>
<context>
    <name>Engine</name>
    <message>
        <source>Files found : </source>
        <translation>Gefundene Dateien: </translation>
    </message>
    <message>
        <source>Current Path : </source>
        <translation>Aktueller Pfad: </translation>
    </message>
    <message>
        <source>files matching search pattern</source>
        <translation>Dateien passen zum Suchmuster</translation>
    </message>
    <message>
        <source>Error accessing file:  </source>
        <translation>Fehler beim Zugriff auf die Datei:  </translation>
    </message>
    <message>
        <source>N/A</source>
        <translation>k. A.</translation>
    </message>
    <message>
        <source>No matching files found.</source>
        <translation>Keine passenden Dateien gefunden.</translation>
    </message>
    <message>
        <source>Cancelled - goto Results to see files so far.</source>
        <translation>Abgebrochen – die bisher gefundenen Dateien stehen unter Ergebnisse.</translation>
    </message>
    <message>
        <source>An error occurred!</source>
        <translation>Ein Fehler ist aufgetreten!</translation>
    </message>
    <message>
        <source>Failed to set Thread-Priority!</source>
        <translation>Die Thread-Priorität konnte nicht gesetzt werden!</translation>
    </message>
    <message>
        <source>waiting for </source>
        <translation>warte auf </translation>
    </message>
    <message>
        <source>Stopped - a read still waits for </source>
        <translation>Angehalten – ein Lesevorgang wartet noch auf </translation>
    </message>
    <message>
        <source>A read still waits for </source>
        <translation>Ein Lesevorgang wartet noch auf </translation>
    </message>
</context>
<context>
    <name>Kit</name>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Runtime Error</source>
        <translation>Laufzeitfehler</translation>
    </message>
    <message>
        <source>the help library lacks panel %1</source>
        <translation>der Hilfebibliothek fehlt die Seite %1</translation>
    </message>
    <message>
        <source>Help is not available: %1.</source>
        <translation>Die Hilfe ist nicht verfügbar: %1.</translation>
    </message>
    <message>
        <source>the help library %1 is missing</source>
        <translation>die Hilfebibliothek %1 fehlt</translation>
    </message>
    <message>
        <source>the help library %1 could not be read (%2)</source>
        <translation>die Hilfebibliothek %1 konnte nicht gelesen werden (%2)</translation>
    </message>
    <message>
        <source>the help library %1 is damaged (it holds no help panels)</source>
        <translation>die Hilfebibliothek %1 ist beschädigt (sie enthält keine Hilfeseiten)</translation>
    </message>
    <message>
        <source>the message file %1 is missing</source>
        <translation>die Meldungsdatei %1 fehlt</translation>
    </message>
    <message>
        <source>the message file %1 could not be read (%2)</source>
        <translation>die Meldungsdatei %1 konnte nicht gelesen werden (%2)</translation>
    </message>
    <message>
        <source>the message file %1 is damaged (it lacks message %2)</source>
        <translation>die Meldungsdatei %1 ist beschädigt (ihr fehlt die Meldung %2)</translation>
    </message>
    <message>
        <source>the message file %1 is damaged (it lacks messages %2)</source>
        <translation>die Meldungsdatei %1 ist beschädigt (ihr fehlen die Meldungen %2)</translation>
    </message>
</context>
<context>
    <name>PreferencesPage</name>
    <message>
        <source>Program Start Parameters</source>
        <translation>Einstellungen beim Programmstart</translation>
    </message>
    <message>
        <source>~All Drives selected after Start</source>
        <translation>~Alle Laufwerke nach dem Start ausgewählt</translation>
    </message>
    <message>
        <source>Skip ~CD-ROM Drives</source>
        <translation>~CD-ROM-Laufwerke überspringen</translation>
    </message>
    <message>
        <source>Skip ~Network Drives</source>
        <translation>~Netzlaufwerke überspringen</translation>
    </message>
    <message>
        <source>My favourite ~Editor:</source>
        <translation>Mein bevorzugter ~Editor:</translation>
    </message>
    <message>
        <source>~Browse...</source>
        <translation>D~urchsuchen …</translation>
    </message>
    <message>
        <source>Multiple ~Files</source>
        <translation>Mehrere ~Dateien</translation>
    </message>
    <message>
        <source>Command Line ~Prefix</source>
        <translation>Befehlszeilen-~Präfix</translation>
    </message>
    <message>
        <source>~Prefix per File</source>
        <translation>Präfix ~je Datei</translation>
    </message>
    <message>
        <source>Command Line ~Suffix</source>
        <translation>Befehlszeilen-~Suffix</translation>
    </message>
    <message>
        <source>~Suffix per File</source>
        <translation>Suffi~x je Datei</translation>
    </message>
    <message>
        <source>Search Thread Priority:</source>
        <translation>Priorität des Such-Threads:</translation>
    </message>
    <message>
        <source>~Idle Time</source>
        <translation>~Leerlauf</translation>
    </message>
    <message>
        <source>~Regular</source>
        <translation>N~ormal</translation>
    </message>
    <message>
        <source>~Time Critical</source>
        <translation>~Zeitkritisch</translation>
    </message>
    <message>
        <source>Date Style:</source>
        <translation>Datumsformat:</translation>
    </message>
    <message>
        <source>~DD/MM/YY</source>
        <translation>~TT/MM/JJ</translation>
    </message>
    <message>
        <source>~MM/DD/YY</source>
        <translation>~MM/TT/JJ</translation>
    </message>
    <message>
        <source>~Help</source>
        <translation>~Hilfe</translation>
    </message>
    <message>
        <source>D~on&apos;t ask me trivia</source>
        <translation>~Keine Rückfragen bei Kleinigkeiten</translation>
    </message>
</context>
<context>
    <name>Profile</name>
    <message>
        <source>the folder %1 belongs to another user</source>
        <translation>der Ordner %1 gehört einem anderen Benutzer</translation>
    </message>
    <message>
        <source>the folder %1 can be written by other users</source>
        <translation>der Ordner %1 ist für andere Benutzer beschreibbar</translation>
    </message>
    <message>
        <source>the folder %1 cannot be found</source>
        <translation>der Ordner %1 ist nicht auffindbar</translation>
    </message>
    <message>
        <source>the file %1 belongs to another user</source>
        <translation>die Datei %1 gehört einem anderen Benutzer</translation>
    </message>
    <message>
        <source>the file %1 can be written by other users</source>
        <translation>die Datei %1 ist für andere Benutzer beschreibbar</translation>
    </message>
    <message>
        <source>no home folder is known (HOME is not set to an absolute path, and the password database names none for this user)</source>
        <translation>es ist kein persönlicher Ordner bekannt (HOME ist kein absoluter Pfad, und die Passwortdatenbank nennt keinen für diesen Benutzer)</translation>
    </message>
</context>
<context>
    <name>ProgramArguments</name>
    <message>
        <source>unknown option &apos;%1&apos; (try --help)</source>
        <translation>unbekannte Option „%1“ (siehe --help)</translation>
    </message>
    <message>
        <source>Usage: quarry [OPTION]... [FOLDER]...
Find files by name, date, size, attributes and content.

Each FOLDER goes into the start path list, to be searched with the folders
below it, in place of the drives the preferences put there; a file stands for
the folder that holds it. Without a FOLDER the list starts as the preferences
say.

  -h, --help     show this help and exit
      --version  show the version and exit

Qt&apos;s own options, such as -platform or -style, are taken as well.
</source>
        <translation>Aufruf: quarry [OPTION]... [ORDNER]...
Dateien nach Name, Datum, Größe, Attributen und Inhalt finden.

Jeder ORDNER kommt in die Liste der Startpfade und wird mit den Ordnern darunter
durchsucht, an Stelle der Laufwerke, die die Einstellungen dort eintragen; eine
Datei steht für den Ordner, der sie enthält. Ohne ORDNER beginnt die Liste so, wie
die Einstellungen es vorsehen.

  -h, --help     diese Hilfe anzeigen und beenden
      --version  die Version anzeigen und beenden

Qts eigene Optionen wie -platform oder -style werden ebenfalls angenommen.
</translation>
    </message>
</context>
<context>
    <name>QuarryApp</name>
    <message>
        <source>The application main window could not be loaded.</source>
        <translation>Das Hauptfenster des Programms konnte nicht geladen werden.</translation>
    </message>
    <message>
        <source>Runtime Error</source>
        <translation>Laufzeitfehler</translation>
    </message>
    <message>
        <source>the profile %1 is not used: %2; the preferences start from their defaults</source>
        <translation>das Profil %1 wird nicht verwendet: %2; die Einstellungen beginnen mit ihren Standardwerten</translation>
    </message>
    <message>
        <source>%1; questions and messages are shown in English</source>
        <translation>%1; Fragen und Meldungen erscheinen auf Englisch</translation>
    </message>
    <message>
        <source>%1; Help is not available</source>
        <translation>%1; die Hilfe ist nicht verfügbar</translation>
    </message>
    <message>
        <source>the preferences could not be saved to %1: %2</source>
        <translation>die Einstellungen konnten nicht in %1 gespeichert werden: %2</translation>
    </message>
    <message>
        <source>Your preferences could not be saved: %1.</source>
        <translation>Ihre Einstellungen konnten nicht gespeichert werden: %1.</translation>
    </message>
</context>
<context>
    <name>ResultsMenu</name>
    <message>
        <source>~Icon</source>
        <translation>~Symbole</translation>
    </message>
    <message>
        <source>~Detail</source>
        <translation>~Details</translation>
    </message>
    <message>
        <source>~Name</source>
        <translation>~Name</translation>
    </message>
    <message>
        <source>~Date</source>
        <translation>~Datum</translation>
    </message>
    <message>
        <source>~Time</source>
        <translation>~Uhrzeit</translation>
    </message>
    <message>
        <source>~Size</source>
        <translation>~Größe</translation>
    </message>
    <message>
        <source>~EA Size</source>
        <translation>~EA-Größe</translation>
    </message>
    <message>
        <source>~Full Path</source>
        <translation>~Vollständiger Pfad</translation>
    </message>
    <message>
        <source>~Text</source>
        <translation>~Text</translation>
    </message>
    <message>
        <source>~Ascending</source>
        <translation>~Aufsteigend</translation>
    </message>
    <message>
        <source>~Edit	Ctrl+E</source>
        <translation>~Bearbeiten	Strg+E</translation>
    </message>
    <message>
        <source>~Run	Ctrl+R</source>
        <translation>~Ausführen	Strg+R</translation>
    </message>
    <message>
        <source>~Delete...</source>
        <translation>~Löschen …</translation>
    </message>
    <message>
        <source>Re~name</source>
        <translation>~Umbenennen</translation>
    </message>
    <message>
        <source>Change ~Attributes...</source>
        <translation>Attribute ä~ndern …</translation>
    </message>
    <message>
        <source>~Open Folder</source>
        <translation>~Ordner öffnen</translation>
    </message>
    <message>
        <source>~Command line</source>
        <translation>Befehls~zeile</translation>
    </message>
    <message>
        <source>~View</source>
        <translation>~Ansicht</translation>
    </message>
    <message>
        <source>~Sort by</source>
        <translation>~Sortieren nach</translation>
    </message>
    <message>
        <source>Selected Object(s)</source>
        <translation>Ausgewählte Objekte</translation>
    </message>
    <message>
        <source>Co~py Path(s)	Ctrl+C</source>
        <translation>Pfad(e) ~kopieren	Strg+C</translation>
    </message>
    <message>
        <source>Save Results ~As...	Ctrl+S</source>
        <translation>Ergebnisse speichern ~unter …	Strg+S</translation>
    </message>
</context>
<context>
    <name>ResultsPage</name>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Uhrzeit</translation>
    </message>
    <message>
        <source>Attributes</source>
        <translation>Attribute</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>EA Size</source>
        <translation>EA-Größe</translation>
    </message>
    <message>
        <source>EAs</source>
        <translation>EAs</translation>
    </message>
    <message>
        <source>Full Path</source>
        <translation>Vollständiger Pfad</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>~Edit</source>
        <translation>~Bearbeiten</translation>
    </message>
    <message>
        <source>~Run</source>
        <translation>A~usführen</translation>
    </message>
    <message>
        <source>~All</source>
        <translation>~Alle</translation>
    </message>
    <message>
        <source>~None</source>
        <translation>~Keine</translation>
    </message>
    <message>
        <source>~Help</source>
        <translation>~Hilfe</translation>
    </message>
    <message>
        <source>Files matching search pattern</source>
        <translation>Dateien, die zum Suchmuster passen</translation>
    </message>
    <message>
        <source> of the selected files cannot be moved to the trash: a name or path too long for it, or no trash where they lie.

Delete them permanently? They cannot be restored.</source>
        <translation> der ausgewählten Dateien können nicht in den Papierkorb verschoben werden: Ein Name oder Pfad ist dafür zu lang, oder wo sie liegen, gibt es keinen Papierkorb.

Endgültig löschen? Sie können dann nicht wiederhergestellt werden.</translation>
    </message>
    <message>
        <source> file(s) deleted permanently: the trash could not take them</source>
        <translation> Datei(en) endgültig gelöscht: Der Papierkorb konnte sie nicht aufnehmen</translation>
    </message>
    <message>
        <source> file(s) kept: the trash could not take them</source>
        <translation> Datei(en) behalten: Der Papierkorb konnte sie nicht aufnehmen</translation>
    </message>
    <message>
        <source>No file manager could show the folder of </source>
        <translation>Der Ordner konnte von keinem Dateimanager angezeigt werden: </translation>
    </message>
    <message>
        <source>No terminal program found: set TERMINAL or install x-terminal-emulator</source>
        <translation>Kein Terminalprogramm gefunden: Setzen Sie TERMINAL oder installieren Sie x-terminal-emulator</translation>
    </message>
    <message>
        <source>The terminal could not be started: </source>
        <translation>Das Terminal konnte nicht gestartet werden: </translation>
    </message>
    <message>
        <source>Folder not found : </source>
        <translation>Ordner nicht gefunden: </translation>
    </message>
    <message>
        <source>No application is set to open </source>
        <translation>Keine Anwendung zum Öffnen eingerichtet für: </translation>
    </message>
    <message>
        <source>Cannot open </source>
        <translation>Öffnen nicht möglich: </translation>
    </message>
    <message>
        <source>Cannot show the folder of </source>
        <translation>Der Ordner kann nicht angezeigt werden für: </translation>
    </message>
    <message>
        <source>Cannot open a command line in </source>
        <translation>Die Befehlszeile kann nicht geöffnet werden in: </translation>
    </message>
</context>
<context>
    <name>SearchPage</name>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Name pattern</source>
        <translation>Namensmuster</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Date operator</source>
        <translation>Datumsvergleich</translation>
    </message>
    <message>
        <source>Day</source>
        <translation>Tag</translation>
    </message>
    <message>
        <source>Month</source>
        <translation>Monat</translation>
    </message>
    <message>
        <source>Year</source>
        <translation>Jahr</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Uhrzeit</translation>
    </message>
    <message>
        <source>Time operator</source>
        <translation>Uhrzeitvergleich</translation>
    </message>
    <message>
        <source>Hour</source>
        <translation>Stunde</translation>
    </message>
    <message>
        <source>Minute</source>
        <translation>Minute</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Size operator</source>
        <translation>Größenvergleich</translation>
    </message>
    <message>
        <source>Size in bytes</source>
        <translation>Größe in Byte</translation>
    </message>
    <message>
        <source>Bytes</source>
        <translation>Byte</translation>
    </message>
    <message>
        <source>Attributes</source>
        <translation>Attribute</translation>
    </message>
    <message>
        <source>EA attribute</source>
        <translation>Attribut EA</translation>
    </message>
    <message>
        <source>EA name</source>
        <translation>EA-Name</translation>
    </message>
    <message>
        <source>~Text</source>
        <translation>~Text</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>~Case sen.</source>
        <translation>~Groß/klein</translation>
    </message>
    <message>
        <source>Start Paths:</source>
        <translation>Startpfade:</translation>
    </message>
    <message>
        <source>Start paths</source>
        <translation>Startpfade</translation>
    </message>
    <message>
        <source>Start path to add</source>
        <translation>Hinzuzufügender Startpfad</translation>
    </message>
    <message>
        <source>A~dd...</source>
        <translation>Hin~zufügen …</translation>
    </message>
    <message>
        <source>~Delete</source>
        <translation>~Entfernen</translation>
    </message>
    <message>
        <source>A~ll</source>
        <translation>~Alle</translation>
    </message>
    <message>
        <source>All Dri~ves</source>
        <translation>Alle Lauf~werke</translation>
    </message>
    <message>
        <source>~Go!</source>
        <translation>~Los!</translation>
    </message>
    <message>
        <source>~Stop</source>
        <translation>~Stopp</translation>
    </message>
    <message>
        <source>Search running</source>
        <translation>Suche läuft</translation>
    </message>
    <message>
        <source>~Help</source>
        <translation>~Hilfe</translation>
    </message>
    <message>
        <source>~About...</source>
        <translation>Ü~ber …</translation>
    </message>
    <message>
        <source>~Inside documents</source>
        <translation>In ~Dokumenten</translation>
    </message>
    <message>
        <source>Inside documents</source>
        <translation>In Dokumenten</translation>
    </message>
    <message>
        <source>Regular e~xpression</source>
        <translation>~Regulärer Ausdruck</translation>
    </message>
    <message>
        <source>Regular expression</source>
        <translation>Regulärer Ausdruck</translation>
    </message>
    <message>
        <source>Invalid regular expression at character %1: %2</source>
        <translation>Ungültiger regulärer Ausdruck bei Zeichen %1: %2</translation>
    </message>
</context>
<context>
    <name>Strings</name>
    <message>
        <source>Path does not exist!</source>
        <translation>Pfad existiert nicht!</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Uhrzeit</translation>
    </message>
    <message>
        <source>Attributes</source>
        <translation>Attribute</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>~Go!</source>
        <translation>~Los!</translation>
    </message>
    <message>
        <source>~Stop</source>
        <translation>~Stopp</translation>
    </message>
    <message>
        <source>~Edit</source>
        <translation>~Bearbeiten</translation>
    </message>
    <message>
        <source>~About...</source>
        <translation>Ü~ber …</translation>
    </message>
    <message>
        <source>Searching Files...</source>
        <translation>Dateien werden gesucht …</translation>
    </message>
    <message>
        <source>Nothing to do!</source>
        <translation>Nichts zu tun!</translation>
    </message>
    <message>
        <source>A~ll</source>
        <translation>~Alle</translation>
    </message>
    <message>
        <source>~None</source>
        <translation>~Keine</translation>
    </message>
    <message>
        <source>A~dd...</source>
        <translation>Hin~zufügen …</translation>
    </message>
    <message>
        <source>~Delete</source>
        <translation>~Entfernen</translation>
    </message>
    <message>
        <source>Path already in List of search paths!</source>
        <translation>Pfad steht schon in der Liste der Suchpfade!</translation>
    </message>
    <message>
        <source>File not found : </source>
        <translation>Datei nicht gefunden: </translation>
    </message>
    <message>
        <source>Failed to delete file : </source>
        <translation>Datei konnte nicht gelöscht werden: </translation>
    </message>
    <message>
        <source>All Dri~ves</source>
        <translation>Alle Lauf~werke</translation>
    </message>
    <message>
        <source>~Help</source>
        <translation>~Hilfe</translation>
    </message>
    <message>
        <source>About Quarry</source>
        <translation>Über Quarry</translation>
    </message>
    <message>
        <source>Search Results</source>
        <translation>Suchergebnisse</translation>
    </message>
    <message>
        <source>Full Path</source>
        <translation>Vollständiger Pfad</translation>
    </message>
    <message>
        <source>~Run</source>
        <translation>A~usführen</translation>
    </message>
    <message>
        <source>~Cancel</source>
        <translation>Abbre~chen</translation>
    </message>
    <message>
        <source>Bytes</source>
        <translation>Byte</translation>
    </message>
    <message>
        <source>~OK</source>
        <translation>~OK</translation>
    </message>
    <message>
        <source>please wait...</source>
        <translation>Bitte warten …</translation>
    </message>
    <message>
        <source>~Search</source>
        <translation>~Suchen</translation>
    </message>
    <message>
        <source>~Results</source>
        <translation>~Ergebnisse</translation>
    </message>
    <message>
        <source>~Preferences</source>
        <translation>E~instellungen</translation>
    </message>
    <message>
        <source>Start Paths:</source>
        <translation>Startpfade:</translation>
    </message>
    <message>
        <source>~Browse...</source>
        <translation>D~urchsuchen …</translation>
    </message>
    <message>
        <source>~All Drives selected after Start</source>
        <translation>~Alle Laufwerke nach dem Start ausgewählt</translation>
    </message>
    <message>
        <source>Multiple ~Files</source>
        <translation>Mehrere ~Dateien</translation>
    </message>
    <message>
        <source>My favourite ~Editor:</source>
        <translation>Mein bevorzugter ~Editor:</translation>
    </message>
    <message>
        <source>Program Start Parameters</source>
        <translation>Einstellungen beim Programmstart</translation>
    </message>
    <message>
        <source>Command Line ~Suffix</source>
        <translation>Befehlszeilen-~Suffix</translation>
    </message>
    <message>
        <source>Date Style:</source>
        <translation>Datumsformat:</translation>
    </message>
    <message>
        <source>Search Thread Priority:</source>
        <translation>Priorität des Such-Threads:</translation>
    </message>
    <message>
        <source>~DD/MM/YY</source>
        <translation>~TT/MM/JJ</translation>
    </message>
    <message>
        <source>~MM/DD/YY</source>
        <translation>~MM/TT/JJ</translation>
    </message>
    <message>
        <source>~Idle Time</source>
        <translation>~Leerlauf</translation>
    </message>
    <message>
        <source>~Regular</source>
        <translation>N~ormal</translation>
    </message>
    <message>
        <source>~Time Critical</source>
        <translation>~Zeitkritisch</translation>
    </message>
    <message>
        <source>Skip ~CD-ROM Drives</source>
        <translation>~CD-ROM-Laufwerke überspringen</translation>
    </message>
    <message>
        <source>Skip ~Network Drives</source>
        <translation>~Netzlaufwerke überspringen</translation>
    </message>
    <message>
        <source>~Prefix per File</source>
        <translation>Präfix ~je Datei</translation>
    </message>
    <message>
        <source>~Suffix per File</source>
        <translation>Suffi~x je Datei</translation>
    </message>
    <message>
        <source>Command Line ~Prefix</source>
        <translation>Befehlszeilen-~Präfix</translation>
    </message>
    <message>
        <source>EA Size</source>
        <translation>EA-Größe</translation>
    </message>
    <message>
        <source>My favourite Editor</source>
        <translation>Mein bevorzugter Editor</translation>
    </message>
    <message>
        <source>Select Search Path to add</source>
        <translation>Hinzuzufügenden Suchpfad auswählen</translation>
    </message>
    <message>
        <source>File System of target Path: </source>
        <translation>Dateisystem des Zielpfads: </translation>
    </message>
    <message>
        <source>D~on&apos;t ask me trivia</source>
        <translation>~Keine Rückfragen bei Kleinigkeiten</translation>
    </message>
    <message>
        <source>~Text</source>
        <translation>~Text</translation>
    </message>
    <message>
        <source>Failed to change the attributes for the file</source>
        <translation>Die Attribute der Datei konnten nicht geändert werden</translation>
    </message>
    <message>
        <source>EAs</source>
        <translation>EAs</translation>
    </message>
    <message>
        <source>EA</source>
        <translation>EA</translation>
    </message>
    <message>
        <source>Change Attributes</source>
        <translation>Attribute ändern</translation>
    </message>
    <message>
        <source>A~pply</source>
        <translation>An~wenden</translation>
    </message>
    <message>
        <source>~R (Read Only)</source>
        <translation>~R (Schreibgeschützt)</translation>
    </message>
    <message>
        <source>~S (System)</source>
        <translation>~S (System)</translation>
    </message>
    <message>
        <source>~H (Hidden)</source>
        <translation>H (~Versteckt)</translation>
    </message>
    <message>
        <source>~A (Archive)</source>
        <translation>~A (Archiv)</translation>
    </message>
    <message>
        <source>~Case sen.</source>
        <translation>~Groß/klein</translation>
    </message>
    <message>
        <source>Searching for a specific EA implies searching for files that have EAs</source>
        <translation>Die Suche nach einem bestimmten EA schließt die Suche nach Dateien mit EAs ein</translation>
    </message>
    <message>
        <source>Not answering: </source>
        <translation>Antwortet nicht: </translation>
    </message>
    <message>
        <source>Failed to save the results to </source>
        <translation>Die Ergebnisse konnten nicht gespeichert werden in </translation>
    </message>
    <message>
        <source>Save Results As</source>
        <translation>Ergebnisse speichern unter</translation>
    </message>
    <message>
        <source>Tab-separated values (*.tsv);;Comma-separated values (*.csv);;JSON lines (*.json);;Full paths, one a line (*.txt)</source>
        <translation>Tabulatorgetrennte Werte (*.tsv);;Kommagetrennte Werte (*.csv);;JSON-Zeilen (*.json);;Vollständige Pfade, einer pro Zeile (*.txt)</translation>
    </message>
    <message>
        <source>Saving results: </source>
        <translation>Ergebnisse werden gespeichert: </translation>
    </message>
    <message>
        <source>Results saved to </source>
        <translation>Ergebnisse gespeichert unter </translation>
    </message>
</context>
</TS>
