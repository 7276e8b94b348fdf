<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>AboutDialog</name>
    <message>
        <source>~OK</source>
        <translation>~OK</translation>
    </message>
    <message>
        <source>About Quarry</source>
        <translation>À propos de Quarry</translation>
    </message>
</context>
<context>
    <name>AttributesDialog</name>
    <message>
        <source>~R (Read Only)</source>
        <translation>~R (Lecture seule)</translation>
    </message>
    <message>
        <source>~S (Sytem)</source>
        <translation>~S (Système)</translation>
    </message>
    <message>
        <source>~H (Hidden)</source>
        <translation>~H (Caché)</translation>
    </message>
    <message>
        <source>~A (Archive)</source>
        <translation>A (Archi~ve)</translation>
    </message>
    <message>
        <source>A~pply</source>
        <translation>A~ppliquer</translation>
    </message>
    <message>
        <source>~Cancel</source>
        <translation>A~nnuler</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Aide</translation>
    </message>
    <message>
        <source>Change Attributes</source>
        <translation>Modifier les attributs</translation>
    </message>
</context>
<context>
    <name>Engine</name>
    <message>
        <source>Files found : </source>
        <translation>Fichiers trouvés : </translation>
    </message>
    <message>
        <source>Current Path : </source>
        <translation>Chemin actuel : </translation>
    </message>
    <message>
        <source>files matching search pattern</source>
        <translation>fichiers correspondent au critère de recherche</translation>
    </message>
    <message>
        <source>Error accessing file:  </source>
        <translation>Erreur d’accès au fichier :  </translation>
    </message>
    <message>
        <source>N/A</source>
        <translation>n.d.</translation>
    </message>
    <message>
        <source>No matching files found.</source>
        <translation>Aucun fichier correspondant trouvé.</translation>
    </message>
    <message>
        <source>Cancelled - goto Results to see files so far.</source>
        <translation>Annulé – les fichiers trouvés jusqu’ici sont dans Résultats.</translation>
    </message>
    <message>
        <source>An error occurred!</source>
        <translation>Une erreur s’est produite !</translation>
    </message>
    <message>
        <source>Failed to set Thread-Priority!</source>
        <translation>Impossible de définir la priorité du thread !</translation>
    </message>
    <message>
        <source>waiting for </source>
        <translation>en attente de </translation>
    </message>
    <message>
        <source>Stopped - a read still waits for </source>
        <translation>Arrêté – une lecture attend encore </translation>
    </message>
    <message>
        <source>A read still waits for </source>
        <translation>Une lecture attend encore </translation>
    </message>
</context>
<context>
    <name>Kit</name>
    <message>
        <source>Warning</source>
        <translation>Avertissement</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>Runtime Error</source>
        <translation>Erreur d’exécution</translation>
    </message>
    <message>
        <source>the help library lacks panel %1</source>
        <translation>il manque la page %1 à la bibliothèque d’aide</translation>
    </message>
    <message>
        <source>Help is not available: %1.</source>
        <translation>L’aide n’est pas disponible : %1.</translation>
    </message>
    <message>
        <source>the help library %1 is missing</source>
        <translation>la bibliothèque d’aide %1 est absente</translation>
    </message>
    <message>
        <source>the help library %1 could not be read (%2)</source>
        <translation>la bibliothèque d’aide %1 n’a pas pu être lue (%2)</translation>
    </message>
    <message>
        <source>the help library %1 is damaged (it holds no help panels)</source>
        <translation>la bibliothèque d’aide %1 est endommagée (elle ne contient aucune page d’aide)</translation>
    </message>
    <message>
        <source>the message file %1 is missing</source>
        <translation>le fichier de messages %1 est absent</translation>
    </message>
    <message>
        <source>the message file %1 could not be read (%2)</source>
        <translation>le fichier de messages %1 n’a pas pu être lu (%2)</translation>
    </message>
    <message>
        <source>the message file %1 is damaged (it lacks message %2)</source>
        <translation>le fichier de messages %1 est endommagé (il y manque le message %2)</translation>
    </message>
    <message>
        <source>the message file %1 is damaged (it lacks messages %2)</source>
        <translation>le fichier de messages %1 est endommagé (il y manque les messages %2)</translation>
    </message>
</context>
<context>
    <name>PreferencesPage</name>
    <message>
        <source>Program Start Parameters</source>
        <translation>Paramètres de démarrage</translation>
    </message>
    <message>
        <source>~All Drives selected after Start</source>
        <translation>~Tous les lecteurs sélectionnés au démarrage</translation>
    </message>
    <message>
        <source>Skip ~CD-ROM Drives</source>
        <translation>Ignorer les lecteurs ~CD-ROM</translation>
    </message>
    <message>
        <source>Skip ~Network Drives</source>
        <translation>Ignorer les lecteurs ~réseau</translation>
    </message>
    <message>
        <source>My favourite ~Editor:</source>
        <translation>Mon é~diteur préféré :</translation>
    </message>
    <message>
        <source>~Browse...</source>
        <translation>Parc~ourir…</translation>
    </message>
    <message>
        <source>Multiple ~Files</source>
        <translation>Plusieurs ~fichiers</translation>
    </message>
    <message>
        <source>Command Line ~Prefix</source>
        <translation>~Préfixe de commande</translation>
    </message>
    <message>
        <source>~Prefix per File</source>
        <translation>Préfixe par fic~hier</translation>
    </message>
    <message>
        <source>Command Line ~Suffix</source>
        <translation>~Suffixe de commande</translation>
    </message>
    <message>
        <source>~Suffix per File</source>
        <translation>Suffi~xe par fichier</translation>
    </message>
    <message>
        <source>Search Thread Priority:</source>
        <translation>Priorité du thread de recherche :</translation>
    </message>
    <message>
        <source>~Idle Time</source>
        <translation>~Inactif</translation>
    </message>
    <message>
        <source>~Regular</source>
        <translation>~Normale</translation>
    </message>
    <message>
        <source>~Time Critical</source>
        <translation>Temps ré~el</translation>
    </message>
    <message>
        <source>Date Style:</source>
        <translation>Format de date :</translation>
    </message>
    <message>
        <source>~DD/MM/YY</source>
        <translation>~JJ/MM/AA</translation>
    </message>
    <message>
        <source>~MM/DD/YY</source>
        <translation>~MM/JJ/AA</translation>
    </message>
    <message>
        <source>~Help</source>
        <translation>~Aide</translation>
    </message>
    <message>
        <source>D~on&apos;t ask me trivia</source>
        <translation>Ne pas poser de questions ~banales</translation>
    </message>
</context>
<context>
    <name>Profile</name>
    <message>
        <source>the folder %1 belongs to another user</source>
        <translation>le dossier %1 appartient à un autre utilisateur</translation>
    </message>
    <message>
        <source>the folder %1 can be written by other users</source>
        <translation>le dossier %1 est modifiable par d’autres utilisateurs</translation>
    </message>
    <message>
        <source>the folder %1 cannot be found</source>
        <translation>le dossier %1 est introuvable</translation>
    </message>
    <message>
        <source>the file %1 belongs to another user</source>
        <translation>le fichier %1 appartient à un autre utilisateur</translation>
    </message>
    <message>
        <source>the file %1 can be written by other users</source>
        <translation>le fichier %1 est modifiable par d’autres utilisateurs</translation>
    </message>
    <message>
        <source>no home folder is known (HOME is not set to an absolute path, and the password database names none for this user)</source>
        <translation>aucun dossier personnel n’est connu (HOME n’est pas un chemin absolu, et la base des mots de passe n’en indique aucun pour cet utilisateur)</translation>
    </message>
</context>
<context>
    <name>ProgramArguments</name>
    <message>
        <source>unknown option &apos;%1&apos; (try --help)</source>
        <translation>option inconnue « %1 » (voir --help)</translation>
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
        <translation>Usage : quarry [OPTION]... [DOSSIER]...
Trouver des fichiers par nom, date, taille, attributs et contenu.

Chaque DOSSIER entre dans la liste des chemins de départ, pour être parcouru avec
les dossiers en dessous, à la place des lecteurs que les préférences y mettent ;
un fichier vaut pour le dossier qui le contient. Sans DOSSIER, la liste commence
comme le disent les préférences.

  -h, --help     afficher cette aide et quitter
      --version  afficher la version et quitter

Les options propres à Qt, comme -platform ou -style, sont aussi acceptées.
</translation>
    </message>
</context>
<context>
    <name>QuarryApp</name>
    <message>
        <source>The application main window could not be loaded.</source>
        <translation>La fenêtre principale du programme n’a pas pu être chargée.</translation>
    </message>
    <message>
        <source>Runtime Error</source>
        <translation>Erreur d’exécution</translation>
    </message>
    <message>
        <source>the profile %1 is not used: %2; the preferences start from their defaults</source>
        <translation>le profil %1 n’est pas utilisé : %2 ; les préférences reprennent leurs valeurs par défaut</translation>
    </message>
    <message>
        <source>%1; questions and messages are shown in English</source>
        <translation>%1 ; les questions et les messages s’affichent en anglais</translation>
    </message>
    <message>
        <source>%1; Help is not available</source>
        <translation>%1 ; l’aide n’est pas disponible</translation>
    </message>
    <message>
        <source>the preferences could not be saved to %1: %2</source>
        <translation>les préférences n’ont pas pu être enregistrées dans %1 : %2</translation>
    </message>
    <message>
        <source>Your preferences could not be saved: %1.</source>
        <translation>Vos préférences n’ont pas pu être enregistrées : %1.</translation>
    </message>
</context>
<context>
    <name>ResultsMenu</name>
    <message>
        <source>~Icon</source>
        <translation>~Icônes</translation>
    </message>
    <message>
        <source>~Detail</source>
        <translation>~Détails</translation>
    </message>
    <message>
        <source>~Name</source>
        <translation>~Nom</translation>
    </message>
    <message>
        <source>~Date</source>
        <translation>~Date</translation>
    </message>
    <message>
        <source>~Time</source>
        <translation>~Heure</translation>
    </message>
    <message>
        <source>~Size</source>
        <translation>~Taille</translation>
    </message>
    <message>
        <source>~EA Size</source>
        <translation>Taille des ~EA</translation>
    </message>
    <message>
        <source>~Full Path</source>
        <translation>~Chemin complet</translation>
    </message>
    <message>
        <source>~Text</source>
        <translation>Te~xte</translation>
    </message>
    <message>
        <source>~Ascending</source>
        <translation>Cr~oissant</translation>
    </message>
    <message>
        <source>~Edit	Ctrl+E</source>
        <translation>~Modifier	Ctrl+E</translation>
    </message>
    <message>
        <source>~Run	Ctrl+R</source>
        <translation>~Exécuter	Ctrl+R</translation>
    </message>
    <message>
        <source>~Delete...</source>
        <translation>~Supprimer…</translation>
    </message>
    <message>
        <source>Re~name</source>
        <translation>~Renommer</translation>
    </message>
    <message>
        <source>Change ~Attributes...</source>
        <translation>Modifier les ~attributs…</translation>
    </message>
    <message>
        <source>~Open Folder</source>
        <translation>~Ouvrir le dossier</translation>
    </message>
    <message>
        <source>~Command line</source>
        <translation>~Ligne de commande</translation>
    </message>
    <message>
        <source>~View</source>
        <translation>~Affichage</translation>
    </message>
    <message>
        <source>~Sort by</source>
        <translation>~Trier par</translation>
    </message>
    <message>
        <source>Selected Object(s)</source>
        <translation>Objet(s) sélectionné(s)</translation>
    </message>
    <message>
        <source>Co~py Path(s)	Ctrl+C</source>
        <translation>~Copier le(s) chemin(s)	Ctrl+C</translation>
    </message>
    <message>
        <source>Save Results ~As...	Ctrl+S</source>
        <translation>Enregistrer les résultats ~sous…	Ctrl+S</translation>
    </message>
</context>
<context>
    <name>ResultsPage</name>
    <message>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Heure</translation>
    </message>
    <message>
        <source>Attributes</source>
        <translation>Attributs</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Taille</translation>
    </message>
    <message>
        <source>EA Size</source>
        <translation>Taille des EA</translation>
    </message>
    <message>
        <source>EAs</source>
        <translation>EA</translation>
    </message>
    <message>
        <source>Full Path</source>
        <translation>Chemin complet</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Texte</translation>
    </message>
    <message>
        <source>~Edit</source>
        <translation>~Modifier</translation>
    </message>
    <message>
        <source>~Run</source>
        <translation>~Exécuter</translation>
    </message>
    <message>
        <source>~All</source>
        <translation>T~ous</translation>
    </message>
    <message>
        <source>~None</source>
        <translation>A~ucun</translation>
    </message>
    <message>
        <source>~Help</source>
        <translation>~Aide</translation>
    </message>
    <message>
        <source>Files matching search pattern</source>
        <translation>Fichiers correspondant au critère de recherche</translation>
    </message>
    <message>
        <source> of the selected files cannot be moved to the trash: a name or path too long for it, or no trash where they lie.

Delete them permanently? They cannot be restored.</source>
        <translation> des fichiers sélectionnés ne peuvent pas être mis à la corbeille : un nom ou un chemin trop long pour elle, ou pas de corbeille là où ils se trouvent.

Les supprimer définitivement ? Ils ne pourront pas être restaurés.</translation>
    </message>
    <message>
        <source> file(s) deleted permanently: the trash could not take them</source>
        <translation> fichier(s) supprimé(s) définitivement : la corbeille ne pouvait pas les accueillir</translation>
    </message>
    <message>
        <source> file(s) kept: the trash could not take them</source>
        <translation> fichier(s) conservé(s) : la corbeille ne pouvait pas les accueillir</translation>
    </message>
    <message>
        <source>No file manager could show the folder of </source>
        <translation>Aucun gestionnaire de fichiers n’a pu afficher le dossier de </translation>
    </message>
    <message>
        <source>No terminal program found: set TERMINAL or install x-terminal-emulator</source>
        <translation>Aucun terminal trouvé : définissez TERMINAL ou installez x-terminal-emulator</translation>
    </message>
    <message>
        <source>The terminal could not be started: </source>
        <translation>Le terminal n’a pas pu être lancé : </translation>
    </message>
    <message>
        <source>Folder not found : </source>
        <translation>Dossier introuvable : </translation>
    </message>
    <message>
        <source>No application is set to open </source>
        <translation>Aucune application n’est définie pour ouvrir </translation>
    </message>
    <message>
        <source>Cannot open </source>
        <translation>Impossible d’ouvrir </translation>
    </message>
    <message>
        <source>Cannot show the folder of </source>
        <translation>Impossible d’afficher le dossier de </translation>
    </message>
    <message>
        <source>Cannot open a command line in </source>
        <translation>Impossible d’ouvrir une ligne de commande dans </translation>
    </message>
</context>
<context>
    <name>SearchPage</name>
    <message>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>Name pattern</source>
        <translation>Motif de nom</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Date operator</source>
        <translation>Comparaison de date</translation>
    </message>
    <message>
        <source>Day</source>
        <translation>Jour</translation>
    </message>
    <message>
        <source>Month</source>
        <translation>Mois</translation>
    </message>
    <message>
        <source>Year</source>
        <translation>Année</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Heure</translation>
    </message>
    <message>
        <source>Time operator</source>
        <translation>Comparaison d’heure</translation>
    </message>
    <message>
        <source>Hour</source>
        <translation>Heure</translation>
    </message>
    <message>
        <source>Minute</source>
        <translation>Minute</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Taille</translation>
    </message>
    <message>
        <source>Size operator</source>
        <translation>Comparaison de taille</translation>
    </message>
    <message>
        <source>Size in bytes</source>
        <translation>Taille en octets</translation>
    </message>
    <message>
        <source>Bytes</source>
        <translation>octets</translation>
    </message>
    <message>
        <source>Attributes</source>
        <translation>Attributs</translation>
    </message>
    <message>
        <source>EA attribute</source>
        <translation>Attribut EA</translation>
    </message>
    <message>
        <source>EA name</source>
        <translation>Nom de l’EA</translation>
    </message>
    <message>
        <source>~Text</source>
        <translation>~Texte</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Texte</translation>
    </message>
    <message>
        <source>~Case sen.</source>
        <translation>~Casse</translation>
    </message>
    <message>
        <source>Start Paths:</source>
        <translation>Chemins de départ :</translation>
    </message>
    <message>
        <source>Start paths</source>
        <translation>Chemins de départ</translation>
    </message>
    <message>
        <source>Start path to add</source>
        <translation>Chemin de départ à ajouter</translation>
    </message>
    <message>
        <source>A~dd...</source>
        <translation>A~jouter…</translation>
    </message>
    <message>
        <source>~Delete</source>
        <translation>~Supprimer</translation>
    </message>
    <message>
        <source>A~ll</source>
        <translation>T~ous</translation>
    </message>
    <message>
        <source>All Dri~ves</source>
        <translation>Tous les ~disques</translation>
    </message>
    <message>
        <source>~Go!</source>
        <translation>~Lancer</translation>
    </message>
    <message>
        <source>~Stop</source>
        <translation>A~rrêter</translation>
    </message>
    <message>
        <source>Search running</source>
        <translation>Recherche en cours</translation>
    </message>
    <message>
        <source>~Help</source>
        <translation>~Aide</translation>
    </message>
    <message>
        <source>~About...</source>
        <translation>À ~propos…</translation>
    </message>
    <message>
        <source>~Inside documents</source>
        <translation>Da~ns les documents</translation>
    </message>
    <message>
        <source>Inside documents</source>
        <translation>Dans les documents</translation>
    </message>
    <message>
        <source>Regular e~xpression</source>
        <translation>E~xpression régulière</translation>
    </message>
    <message>
        <source>Regular expression</source>
        <translation>Expression régulière</translation>
    </message>
    <message>
        <source>Invalid regular expression at character %1: %2</source>
        <translation>Expression régulière invalide au caractère %1 : %2</translation>
    </message>
</context>
<context>
    <name>Strings</name>
    <message>
        <source>Path does not exist!</source>
        <translation>Le chemin n’existe pas !</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Heure</translation>
    </message>
    <message>
        <source>Attributes</source>
        <translation>Attributs</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Taille</translation>
    </message>
    <message>
        <source>~Go!</source>
        <translation>~Lancer</translation>
    </message>
    <message>
        <source>~Stop</source>
        <translation>A~rrêter</translation>
    </message>
    <message>
        <source>~Edit</source>
        <translation>~Modifier</translation>
    </message>
    <message>
        <source>~About...</source>
        <translation>À ~propos…</translation>
    </message>
    <message>
        <source>Searching Files...</source>
        <translation>Recherche des fichiers…</translation>
    </message>
    <message>
        <source>Nothing to do!</source>
        <translation>Rien à faire !</translation>
    </message>
    <message>
        <source>A~ll</source>
        <translation>T~ous</translation>
    </message>
    <message>
        <source>~None</source>
        <translation>A~ucun</translation>
    </message>
    <message>
        <source>A~dd...</source>
        <translation>A~jouter…</translation>
    </message>
    <message>
        <source>~Delete</source>
        <translation>~Supprimer</translation>
    </message>
    <message>
        <source>Path already in List of search paths!</source>
        <translation>Ce chemin est déjà dans la liste des chemins de recherche !</translation>
    </message>
    <message>
        <source>File not found : </source>
        <translation>Fichier introuvable : </translation>
    </message>
    <message>
        <source>Failed to delete file : </source>
        <translation>Impossible de supprimer le fichier : </translation>
    </message>
    <message>
        <source>All Dri~ves</source>
        <translation>Tous les ~disques</translation>
    </message>
    <message>
        <source>~Help</source>
        <translation>~Aide</translation>
    </message>
    <message>
        <source>About Quarry</source>
        <translation>À propos de Quarry</translation>
    </message>
    <message>
        <source>Search Results</source>
        <translation>Résultats de la recherche</translation>
    </message>
    <message>
        <source>Full Path</source>
        <translation>Chemin complet</translation>
    </message>
    <message>
        <source>~Run</source>
        <translation>~Exécuter</translation>
    </message>
    <message>
        <source>~Cancel</source>
        <translation>A~nnuler</translation>
    </message>
    <message>
        <source>Bytes</source>
        <translation>octets</translation>
    </message>
    <message>
        <source>~OK</source>
        <translation>~OK</translation>
    </message>
    <message>
        <source>please wait...</source>
        <translation>veuillez patienter…</translation>
    </message>
    <message>
        <source>~Search</source>
        <translation>~Rechercher</translation>
    </message>
    <message>
        <source>~Results</source>
        <translation>Ré~sultats</translation>
    </message>
    <message>
        <source>~Preferences</source>
        <translation>~Préférences</translation>
    </message>
    <message>
        <source>Start Paths:</source>
        <translation>Chemins de départ :</translation>
    </message>
    <message>
        <source>~Browse...</source>
        <translation>Parc~ourir…</translation>
    </message>
    <message>
        <source>~All Drives selected after Start</source>
        <translation>~Tous les lecteurs sélectionnés au démarrage</translation>
    </message>
    <message>
        <source>Multiple ~Files</source>
        <translation>Plusieurs ~fichiers</translation>
    </message>
    <message>
        <source>My favourite ~Editor:</source>
        <translation>Mon é~diteur préféré :</translation>
    </message>
    <message>
        <source>Program Start Parameters</source>
        <translation>Paramètres de démarrage</translation>
    </message>
    <message>
        <source>Command Line ~Suffix</source>
        <translation>~Suffixe de commande</translation>
    </message>
    <message>
        <source>Date Style:</source>
        <translation>Format de date :</translation>
    </message>
    <message>
        <source>Search Thread Priority:</source>
        <translation>Priorité du thread de recherche :</translation>
    </message>
    <message>
        <source>~DD/MM/YY</source>
        <translation>~JJ/MM/AA</translation>
    </message>
    <message>
        <source>~MM/DD/YY</source>
        <translation>~MM/JJ/AA</translation>
    </message>
    <message>
        <source>~Idle Time</source>
        <translation>~Inactif</translation>
    </message>
    <message>
        <source>~Regular</source>
        <translation>~Normale</translation>
    </message>
    <message>
        <source>~Time Critical</source>
        <translation>Temps ré~el</translation>
    </message>
    <message>
        <source>Skip ~CD-ROM Drives</source>
        <translation>Ignorer les lecteurs ~CD-ROM</translation>
    </message>
    <message>
        <source>Skip ~Network Drives</source>
        <translation>Ignorer les lecteurs ~réseau</translation>
    </message>
    <message>
        <source>~Prefix per File</source>
        <translation>Préfixe par fic~hier</translation>
    </message>
    <message>
        <source>~Suffix per File</source>
        <translation>Suffi~xe par fichier</translation>
    </message>
    <message>
        <source>Command Line ~Prefix</source>
        <translation>~Préfixe de commande</translation>
    </message>
    <message>
        <source>EA Size</source>
        <translation>Taille des EA</translation>
    </message>
    <message>
        <source>My favourite Editor</source>
        <translation>Mon éditeur préféré</translation>
    </message>
    <message>
        <source>Select Search Path to add</source>
        <translation>Choisir le chemin de recherche à ajouter</translation>
    </message>
    <message>
        <source>File System of target Path: </source>
        <translation>Système de fichiers du chemin : </translation>
    </message>
    <message>
        <source>D~on&apos;t ask me trivia</source>
        <translation>Ne pas poser de questions ~banales</translation>
    </message>
    <message>
        <source>~Text</source>
        <translation>~Texte</translation>
    </message>
    <message>
        <source>Failed to change the attributes for the file</source>
        <translation>Impossible de modifier les attributs du fichier</translation>
    </message>
    <message>
        <source>EAs</source>
        <translation>EA</translation>
    </message>
    <message>
        <source>EA</source>
        <translation>EA</translation>
    </message>
    <message>
        <source>Change Attributes</source>
        <translation>Modifier les attributs</translation>
    </message>
    <message>
        <source>A~pply</source>
        <translation>A~ppliquer</translation>
    </message>
    <message>
        <source>~R (Read Only)</source>
        <translation>~R (Lecture seule)</translation>
    </message>
    <message>
        <source>~S (System)</source>
        <translation>~S (Système)</translation>
    </message>
    <message>
        <source>~H (Hidden)</source>
        <translation>~H (Caché)</translation>
    </message>
    <message>
        <source>~A (Archive)</source>
        <translation>A (Archi~ve)</translation>
    </message>
    <message>
        <source>~Case sen.</source>
        <translation>~Casse</translation>
    </message>
    <message>
        <source>Searching for a specific EA implies searching for files that have EAs</source>
        <translation>Rechercher un EA précis revient à rechercher les fichiers qui ont des EA</translation>
    </message>
    <message>
        <source>Not answering: </source>
        <translation>Ne répond pas : </translation>
    </message>
    <message>
        <source>Failed to save the results to </source>
        <translation>Impossible d’enregistrer les résultats dans </translation>
    </message>
    <message>
        <source>Save Results As</source>
        <translation>Enregistrer les résultats sous</translation>
    </message>
    <message>
        <source>Tab-separated values (*.tsv);;Comma-separated values (*.csv);;JSON lines (*.json);;Full paths, one a line (*.txt)</source>
        <translation>Valeurs séparées par des tabulations (*.tsv);;Valeurs séparées par des virgules (*.csv);;Lignes JSON (*.json);;Chemins complets, un par ligne (*.txt)</translation>
    </message>
    <message>
        <source>Saving results: </source>
        <translation>Enregistrement des résultats : </translation>
    </message>
    <message>
        <source>Results saved to </source>
        <translation>Résultats enregistrés dans </translation>
    </message>
</context>
</TS>
