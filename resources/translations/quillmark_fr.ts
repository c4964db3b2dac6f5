<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>Tr</name>
    <message>
        <source>“Quillmark” Would Like to Send You Notifications</source>
        <translation>Autoriser les notifications de «&#xa0;Quillmark&#xa0;»&#xa0;?</translation>
    </message>
    <message>
        <source>Notifications may include alerts, sounds and icon badges.</source>
        <translation>Elles peuvent inclure alertes, sons et pastilles.</translation>
    </message>
    <message>
        <source>Don&apos;t Allow</source>
        <translation>Refuser</translation>
    </message>
    <message>
        <source>Allow</source>
        <translation>Autoriser</translation>
    </message>
    <message>
        <source>Please check network connection.</source>
        <translation>Vérifiez la connexion réseau.</translation>
    </message>
    <message>
        <source>SUN</source>
        <translation>DIM</translation>
    </message>
    <message>
        <source>MON</source>
        <translation>LUN</translation>
    </message>
    <message>
        <source>TUE</source>
        <translation>MAR</translation>
    </message>
    <message>
        <source>WED</source>
        <translation>MER</translation>
    </message>
    <message>
        <source>THU</source>
        <translation>JEU</translation>
    </message>
    <message>
        <source>FRI</source>
        <translation>VEN</translation>
    </message>
    <message>
        <source>SAT</source>
        <translation>SAM</translation>
    </message>
    <message>
        <source>Hours</source>
        <translation>Heures</translation>
    </message>
    <message>
        <source>Days</source>
        <translation>Jours</translation>
    </message>
    <message>
        <source>No Log Found</source>
        <translation>Aucun journal</translation>
    </message>
    <message>
        <source>Log Will Be Available After process complete and after Contact Come Online</source>
        <translation>Le journal sera disponible une fois le processus terminé et le contact connecté</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Country Code</source>
        <translation>Indicatif du pays</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Search country</source>
        <translation>Rechercher un pays</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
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
        <source>Copy Link</source>
        <translation>Copier le lien</translation>
    </message>
    <message>
        <source>Open in Browser</source>
        <translation>Ouvrir dans le navigateur</translation>
    </message>
    <message>
        <source>Send by Email</source>
        <translation>Envoyer par e-mail</translation>
    </message>
    <message>
        <source>Please Setup Mail configuration in your device to send Mail.</source>
        <translation>Configurez un logiciel de messagerie sur votre appareil pour envoyer des e-mails.</translation>
    </message>
    <message>
        <source>Link copied.</source>
        <translation>Lien copié.</translation>
    </message>
    <message>
        <source>Copy Address</source>
        <translation>Copier l’adresse</translation>
    </message>
    <message>
        <source>Address copied.</source>
        <translation>Adresse copiée.</translation>
    </message>
    <message>
        <source>No browser could open the page.</source>
        <translation>Aucun navigateur n’a pu ouvrir la page.</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copier</translation>
    </message>
    <message>
        <source>Notification Successfully Changed</source>
        <translation>Notification modifiée</translation>
    </message>
    <message>
        <source>you are in cooling mode will be able to add new contact after</source>
        <translation>Période d’attente&#xa0;: vous pourrez ajouter un contact dans</translation>
    </message>
    <message>
        <source>Want to delete this Number.</source>
        <translation>Supprimer ce numéro&#xa0;?</translation>
    </message>
    <message>
        <source>Once deleted you can add a new number after 1 hour!</source>
        <translation>Après suppression, vous pourrez ajouter un nouveau numéro dans 1 heure&#xa0;!</translation>
    </message>
    <message>
        <source>Welcome</source>
        <translation>Bienvenue</translation>
    </message>
    <message>
        <source>Detailed Log</source>
        <translation>Journal détaillé</translation>
    </message>
    <message>
        <source>In Out Check</source>
        <translation>Statut en ligne</translation>
    </message>
    <message>
        <source>InstaAlert</source>
        <translation>Alerte instantanée</translation>
    </message>
    <message>
        <source>Track Ferrowen Easily</source>
        <translation>Suivez Ferrowen facilement</translation>
    </message>
    <message>
        <source>Easy to understand stats and information with Timeline</source>
        <translation>Statistiques et informations claires avec chronologie</translation>
    </message>
    <message>
        <source>Care your friend and family with Status Check Automatically</source>
        <translation>Veillez sur vos proches grâce au suivi automatique du statut</translation>
    </message>
    <message>
        <source>Kindly Give Permission So We can send instant notification</source>
        <translation>Autorisez-nous à vous envoyer des notifications instantanées</translation>
    </message>
    <message>
        <source>Loading</source>
        <translation>Chargement</translation>
    </message>
    <message>
        <source>Please Connect Zezuvor</source>
        <translation>Veuillez connecter Zezuvor</translation>
    </message>
    <message>
        <source>Scan QR and Connect with Whatsapp After that Tracking will start.</source>
        <translation>Scannez le QR et connectez WhatsApp&#xa0;; le suivi commencera ensuite.</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Connecter</translation>
    </message>
    <message>
        <source>1. Tap &quot;Connect Now&quot; and link your WhatsApp account: scan the QR code or enter the pairing code.
2. Tap &quot;Add&quot; and enter the name and number of a contact, up to three. The contact receives a one-time code: ask for it and type it in.
3. Wait for the first sessions. The first log can take a few hours and needs your contact to come online and go offline a few times.
4. Tap a contact to see its daily, weekly and monthly reports.
5. The bell on a contact switches its notifications on and off.</source>
        <translation>1. Touchez «&#xa0;Se connecter&#xa0;» et associez votre compte WhatsApp&#xa0;: scannez le code QR ou saisissez le code d’association.
2. Touchez «&#xa0;Ajouter&#xa0;» et saisissez le nom et le numéro d’un contact, jusqu’à trois. Le contact reçoit un code à usage unique&#xa0;: demandez-le-lui et saisissez-le.
3. Attendez les premières sessions. Le premier journal peut prendre quelques heures et votre contact doit se connecter et se déconnecter plusieurs fois.
4. Touchez un contact pour voir ses rapports quotidiens, hebdomadaires et mensuels.
5. La cloche d’un contact active ou désactive ses notifications.</translation>
    </message>
    <message>
        <source>How To Use</source>
        <translation>Mode d’emploi</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Accueil</translation>
    </message>
    <message>
        <source>Connection Established</source>
        <translation>Connexion établie</translation>
    </message>
    <message>
        <source>Add Number to Get Started</source>
        <translation>Ajoutez un numéro pour commencer</translation>
    </message>
    <message>
        <source>Add upto 3 members</source>
        <translation>Ajoutez jusqu’à 3 contacts</translation>
    </message>
    <message>
        <source>Under Maintanence</source>
        <translation>En maintenance</translation>
    </message>
    <message>
        <source>Keep patience we will get back as soon as possible</source>
        <translation>Merci de patienter, nous revenons au plus vite</translation>
    </message>
    <message>
        <source>Connect &amp; Scan QR</source>
        <translation>Connectez et scannez le QR</translation>
    </message>
    <message>
        <source>- Require to connect YOUR WhatsApp account to get started. - It&apos;s safe to do</source>
        <translation>- Pour commencer, vous devez connecter VOTRE compte WhatsApp. - C’est sans risque</translation>
    </message>
    <message>
        <source>Quick Help</source>
        <translation>Aide rapide</translation>
    </message>
    <message>
        <source>First Scan &amp; connect then Add contact to get started and follow abbreviations terms indicate the required steps.</source>
        <translation>Scannez et connectez d’abord, puis ajoutez un contact. Les points suivants indiquent les étapes nécessaires.</translation>
    </message>
    <message>
        <source>* Connect &amp; Scan QR</source>
        <translation>* Connectez et scannez le QR</translation>
    </message>
    <message>
        <source>It&apos;s necessary to Connect &amp; scan QR. please click on &apos;Connect Now&apos;.</source>
        <translation>Vous devez vous connecter et scanner le QR. Touchez «&#xa0;Se connecter&#xa0;».</translation>
    </message>
    <message>
        <source>* Communicate &amp; Wait for process</source>
        <translation>* Communiquez et attendez le processus</translation>
    </message>
    <message>
        <source>Make communication with your contact both side communication to be made. Process may take few HOURS to start. </source>
        <translation>Échangez des messages avec votre contact, dans les deux sens. Le démarrage peut prendre quelques HEURES. </translation>
    </message>
    <message>
        <source>* Waiting to be Online</source>
        <translation>* En attente de connexion</translation>
    </message>
    <message>
        <source>It&apos;s required to wait till your contact will online/Offline a few times. Here just wait and watch.</source>
        <translation>Attendez que votre contact se connecte et se déconnecte plusieurs fois. Il suffit d’attendre.</translation>
    </message>
    <message>
        <source>Authorization Required</source>
        <translation>Autorisation requise</translation>
    </message>
    <message>
        <source>Social Media Detox</source>
        <translation>Détox numérique</translation>
    </message>
    <message>
        <source>Live Support</source>
        <translation>Support en direct</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Ajouter</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Réessayer</translation>
    </message>
    <message>
        <source>Connect Now</source>
        <translation>Se connecter</translation>
    </message>
    <message>
        <source>Guide</source>
        <translation>Guide</translation>
    </message>
    <message>
        <source>FAQ</source>
        <translation>FAQ</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>Menu</translation>
    </message>
    <message>
        <source>Unread messages</source>
        <translation>Messages non lus</translation>
    </message>
    <message>
        <source>Contacts</source>
        <translation>Contacts</translation>
    </message>
    <message>
        <source>Maximum 3 contact can be added</source>
        <translation>Vous pouvez ajouter 3 contacts au maximum</translation>
    </message>
    <message>
        <source>initializing... please wait a moment</source>
        <translation>Initialisation… veuillez patienter</translation>
    </message>
    <message>
        <source>Are You Sure?</source>
        <translation>Êtes-vous sûr&#xa0;?</translation>
    </message>
    <message>
        <source>Set Notification ON</source>
        <translation>Notification OUI</translation>
    </message>
    <message>
        <source>Set Notification OFF</source>
        <translation>Notification NON</translation>
    </message>
    <message>
        <source>New Version Available.</source>
        <translation>Nouvelle version disponible.</translation>
    </message>
    <message>
        <source>Please Update App.</source>
        <translation>Veuillez mettre à jour l’app.</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Mettre à jour</translation>
    </message>
    <message>
        <source>Please Enable Background Refresh Or Enable Notification</source>
        <translation>Activez l’actualisation en arrière-plan ou les notifications</translation>
    </message>
    <message>
        <source>it&apos;s necessary</source>
        <translation>C’est nécessaire</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Continuer</translation>
    </message>
    <message>
        <source>Skip</source>
        <translation>Passer</translation>
    </message>
    <message>
        <source>Get Started!</source>
        <translation>C’est parti&#xa0;!</translation>
    </message>
    <message>
        <source>something went wrong from server please try after sometime!</source>
        <translation>Un problème est survenu sur le serveur. Réessayez plus tard.</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Verify</source>
        <translation>Vérifier</translation>
    </message>
    <message>
        <source>Resend OTP</source>
        <translation>Renvoyer le code</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>Numéro</translation>
    </message>
    <message>
        <source>Country</source>
        <translation>Pays</translation>
    </message>
    <message>
        <source>i.e. write only mobile number without country code &apos;XXXXXXX789&apos;</source>
        <translation>Saisissez le mobile sans indicatif, ex. &apos;XXXXXXX789&apos;</translation>
    </message>
    <message>
        <source>Enter OTP</source>
        <translation>Saisissez le code</translation>
    </message>
    <message>
        <source>The OTP code has been sent, a number will be added and Tracking will start If the user agree and share the code with you.</source>
        <translation>Le code a été envoyé. Le numéro sera ajouté et le suivi commencera si la personne accepte et vous communique le code.</translation>
    </message>
    <message>
        <source>Note : Wait for up to 5 minutes for OTP, if not received thne tap on &apos;Resend OTP&apos;.</source>
        <translation>Remarque&#xa0;: attendez le code jusqu’à 5 minutes&#xa0;; s’il n’arrive pas, touchez «&#xa0;Renvoyer le code&#xa0;».</translation>
    </message>
    <message>
        <source>Incorrect OTP!</source>
        <translation>Code incorrect&#xa0;!</translation>
    </message>
    <message>
        <source>Enter Name</source>
        <translation>Saisissez un nom</translation>
    </message>
    <message>
        <source>name should be more than 1 character</source>
        <translation>Le nom doit comporter plus d’1 caractère</translation>
    </message>
    <message>
        <source>Alert!</source>
        <translation>Attention&#xa0;!</translation>
    </message>
    <message>
        <source>Enter Valid Number</source>
        <translation>Saisissez un numéro valide</translation>
    </message>
    <message>
        <source>Can&apos;t use your own number!</source>
        <translation>Vous ne pouvez pas utiliser votre propre numéro&#xa0;!</translation>
    </message>
    <message>
        <source>Because This number is used for Scan QR</source>
        <translation>Ce numéro est associé au code QR</translation>
    </message>
    <message>
        <source>After adding New Number Please chat with it in whatsapp.</source>
        <translation>Après l’ajout, échangez avec ce numéro sur WhatsApp.</translation>
    </message>
    <message>
        <source>Enter verification code</source>
        <translation>Saisissez le code de vérification</translation>
    </message>
    <message>
        <source>After adding New Number kindly wait for a few hours to start tracking!</source>
        <translation>Après l’ajout, le suivi démarre au bout de quelques heures&#xa0;!</translation>
    </message>
    <message>
        <source>Contact Added</source>
        <translation>Contact ajouté</translation>
    </message>
    <message>
        <source>On</source>
        <translation>Activé</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Désactivé</translation>
    </message>
    <message>
        <source>Logs</source>
        <translation>Journal</translation>
    </message>
    <message>
        <source>Notification</source>
        <translation>Notification</translation>
    </message>
    <message>
        <source>Last Seen</source>
        <translation>Dernière connexion</translation>
    </message>
    <message>
        <source>Minutes</source>
        <translation>Minutes</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Connexions</translation>
    </message>
    <message>
        <source>Online Time</source>
        <translation>Temps en ligne</translation>
    </message>
    <message>
        <source>In Out Time</source>
        <translation>Entrées et sorties</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Online</source>
        <translation>En ligne</translation>
    </message>
    <message>
        <source>Offline</source>
        <translation>Hors ligne</translation>
    </message>
    <message>
        <source>Total Time</source>
        <translation>Temps total</translation>
    </message>
    <message>
        <source>Change Contact Name</source>
        <translation>Renommer le contact</translation>
    </message>
    <message>
        <source>Set Notification</source>
        <translation>Régler la notification</translation>
    </message>
    <message>
        <source>Write new name</source>
        <translation>Saisissez le nouveau nom</translation>
    </message>
    <message>
        <source>Today&apos;s</source>
        <translation>Aujourd’hui</translation>
    </message>
    <message>
        <source>Weekly</source>
        <translation>Hebdomadaire</translation>
    </message>
    <message>
        <source>Monthly</source>
        <translation>Mensuel</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Retour</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Modifier</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Previous period</source>
        <translation>Période précédente</translation>
    </message>
    <message>
        <source>Next period</source>
        <translation>Période suivante</translation>
    </message>
    <message>
        <source>Activity chart</source>
        <translation>Graphique d’activité</translation>
    </message>
    <message>
        <source>Sessions</source>
        <translation>Sessions</translation>
    </message>
    <message>
        <source>Enter Contact Name</source>
        <translation>Saisissez le nom du contact</translation>
    </message>
    <message>
        <source>ON</source>
        <translation>OUI</translation>
    </message>
    <message>
        <source>OFF</source>
        <translation>NON</translation>
    </message>
    <message>
        <source>Delete Contact</source>
        <translation>Supprimer le contact</translation>
    </message>
    <message>
        <source>Phone</source>
        <translation>Téléphone</translation>
    </message>
    <message>
        <source>Notifications</source>
        <translation>Notifications</translation>
    </message>
    <message>
        <source>Contact</source>
        <translation>Contact</translation>
    </message>
    <message>
        <source>Communicate &amp; Wait for process</source>
        <translation>Communiquez et attendez le processus</translation>
    </message>
    <message>
        <source>Waiting to be Online</source>
        <translation>En attente de connexion</translation>
    </message>
    <message>
        <source>Authorize</source>
        <translation>Associer</translation>
    </message>
    <message>
        <source>Please select one of the two available options.</source>
        <translation>Choisissez l’une des deux options.</translation>
    </message>
    <message>
        <source>OR</source>
        <translation>OU</translation>
    </message>
    <message>
        <source>With Phone Number</source>
        <translation>Avec le numéro</translation>
    </message>
    <message>
        <source>With QR Code</source>
        <translation>Avec le code QR</translation>
    </message>
    <message>
        <source>Zezuvor Successfully Connected</source>
        <translation>Zezuvor connecté</translation>
    </message>
    <message>
        <source>Got Error</source>
        <translation>Une erreur s’est produite</translation>
    </message>
    <message>
        <source>Please Try after sometime.</source>
        <translation>Réessayez plus tard.</translation>
    </message>
    <message>
        <source>Open WhatsApp and Follow Steps</source>
        <translation>Ouvrez WhatsApp et suivez les étapes</translation>
    </message>
    <message>
        <source>1. Copy the code provided.</source>
        <translation>1. Copiez le code affiché.</translation>
    </message>
    <message>
        <source>2. When you get a Whatsapp link notification. tap it, confirm, and enter the code.</source>
        <translation>2. Lorsque vous recevez une notification d’association WhatsApp, touchez-la, confirmez et saisissez le code.</translation>
    </message>
    <message>
        <source>Alternatively, go to WhatsApp &gt; Settings &gt; Linked Devices &gt; Link Device. Choose Link with phone number and enter the code.</source>
        <translation>Ou allez dans WhatsApp &gt; Réglages &gt; Appareils connectés &gt; Connecter un appareil, choisissez «&#xa0;Connecter avec le numéro de téléphone&#xa0;» et saisissez le code.</translation>
    </message>
    <message>
        <source>COPY CODE</source>
        <translation>COPIER LE CODE</translation>
    </message>
    <message>
        <source>Authorization Code</source>
        <translation>Code d’association</translation>
    </message>
    <message>
        <source>Page</source>
        <translation>Page</translation>
    </message>
    <message>
        <source>Code copied</source>
        <translation>Code copié</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Suivant</translation>
    </message>
    <message>
        <source>YOUR Whatsapp Number</source>
        <translation>VOTRE numéro WhatsApp</translation>
    </message>
    <message>
        <source>i.e.  write only your number &apos;XXXXXXX789&apos;</source>
        <translation>Saisissez seulement votre numéro, ex. &apos;XXXXXXX789&apos;</translation>
    </message>
    <message>
        <source>Your Number</source>
        <translation>Votre numéro</translation>
    </message>
    <message>
        <source>Page %1 of %2</source>
        <translation>Page %1 sur %2</translation>
    </message>
    <message>
        <source>QR</source>
        <translation>QR</translation>
    </message>
    <message>
        <source>Connection Status</source>
        <translation>État de la connexion</translation>
    </message>
    <message>
        <source>1. Share code to Laptop/Tablet/PC/Phone 2. Scan from YOUR Whatsapp&gt;Settings&gt;Linked Device Note: It requires a second device(laptop/pc/phone) so you can easily scan from your phone</source>
        <translation>1. Partagez le code vers un ordinateur/tablette/téléphone 2. Scannez-le depuis VOTRE WhatsApp&gt;Réglages&gt;Appareils connectés. Remarque&#xa0;: il faut un second appareil (ordinateur/téléphone) pour scanner avec votre téléphone</translation>
    </message>
    <message>
        <source>QR Code is Created</source>
        <translation>Code QR créé</translation>
    </message>
    <message>
        <source>Share QR Code</source>
        <translation>Partager le code QR</translation>
    </message>
    <message>
        <source>Help for Scan?</source>
        <translation>Aide pour scanner&#xa0;?</translation>
    </message>
    <message>
        <source>Please Wait..</source>
        <translation>Patientez…</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Infos</translation>
    </message>
    <message>
        <source>Change Passcode</source>
        <translation>Modifier le code</translation>
    </message>
    <message>
        <source>Old Passcode</source>
        <translation>Ancien code</translation>
    </message>
    <message>
        <source>New Passcode</source>
        <translation>Nouveau code</translation>
    </message>
    <message>
        <source>Repeat New Passcode</source>
        <translation>Répétez le nouveau code</translation>
    </message>
    <message>
        <source>Security Question</source>
        <translation>Question de sécurité</translation>
    </message>
    <message>
        <source>Answer</source>
        <translation>Réponse</translation>
    </message>
    <message>
        <source>Passcode Changed Successfully</source>
        <translation>Code modifié</translation>
    </message>
    <message>
        <source>Forgot Passcode</source>
        <translation>Code oublié</translation>
    </message>
    <message>
        <source>Choose Question</source>
        <translation>Choisir une question</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>Afficher</translation>
    </message>
    <message>
        <source>Question and Answer not match</source>
        <translation>La question et la réponse ne correspondent pas</translation>
    </message>
    <message>
        <source>Your Passcode is</source>
        <translation>Votre code est</translation>
    </message>
    <message>
        <source>Locked</source>
        <translation>Verrouillé</translation>
    </message>
    <message>
        <source>Passcode</source>
        <translation>Code d’accès</translation>
    </message>
    <message>
        <source>Enter Your Passcode</source>
        <translation>Saisissez votre code</translation>
    </message>
    <message>
        <source>Forgot Passcode?</source>
        <translation>Code oublié&#xa0;?</translation>
    </message>
    <message>
        <source>Face ID</source>
        <translation>Empreinte digitale</translation>
    </message>
    <message>
        <source>Identify yourself!</source>
        <translation>Identifiez-vous&#xa0;!</translation>
    </message>
    <message>
        <source>Enter Passcode</source>
        <translation>Saisissez le code</translation>
    </message>
    <message>
        <source>Passcode not found. Please Set Passcode first.</source>
        <translation>Aucun code. Veuillez d’abord définir un code.</translation>
    </message>
    <message>
        <source>Wrong Passcode</source>
        <translation>Code incorrect</translation>
    </message>
    <message>
        <source>What was the name of your elementary/primary school?</source>
        <translation>Quel était le nom de votre école primaire&#xa0;?</translation>
    </message>
    <message>
        <source>What is your pet’s name?</source>
        <translation>Quel est le nom de votre animal de compagnie&#xa0;?</translation>
    </message>
    <message>
        <source>What is the name of your favorite childhood friend?</source>
        <translation>Quel est le nom de votre ami d’enfance préféré&#xa0;?</translation>
    </message>
    <message>
        <source>In what city or town did your mother and father meet?</source>
        <translation>Dans quelle ville vos parents se sont-ils rencontrés&#xa0;?</translation>
    </message>
    <message>
        <source>What is your favorite team?</source>
        <translation>Quelle est votre équipe préférée&#xa0;?</translation>
    </message>
    <message>
        <source>Re - Enter Your Passcode</source>
        <translation>Saisissez à nouveau votre code</translation>
    </message>
    <message>
        <source>Enter Answer</source>
        <translation>Saisissez la réponse</translation>
    </message>
    <message>
        <source>Passcode and Re - Enter Passcode Not Matched.</source>
        <translation>Les codes ne correspondent pas.</translation>
    </message>
    <message>
        <source>Enter Old Passcode</source>
        <translation>Saisissez l’ancien code</translation>
    </message>
    <message>
        <source>Your Old Passcode is incorrect</source>
        <translation>L’ancien code est incorrect</translation>
    </message>
    <message>
        <source>Enter New Passcode</source>
        <translation>Saisissez le nouveau code</translation>
    </message>
    <message>
        <source>Re - Enter Your New Passcode</source>
        <translation>Saisissez à nouveau le nouveau code</translation>
    </message>
    <message>
        <source>Set Passcode</source>
        <translation>Définir le code</translation>
    </message>
    <message>
        <source>Repeat Passcode</source>
        <translation>Répétez le code</translation>
    </message>
    <message>
        <source>Passcode Set Successfully</source>
        <translation>Code défini</translation>
    </message>
    <message>
        <source>Setting</source>
        <translation>Réglages</translation>
    </message>
    <message>
        <source>Enter Passcode to turn it Off</source>
        <translation>Saisissez le code pour le désactiver</translation>
    </message>
    <message>
        <source>Please First Set Passcode</source>
        <translation>Définissez d’abord un code</translation>
    </message>
    <message>
        <source>Face ID not set in Device.</source>
        <translation>Aucune empreinte n’est configurée sur cet appareil.</translation>
    </message>
    <message>
        <source>Log in with Face ID</source>
        <translation>Déverrouiller avec l’empreinte</translation>
    </message>
    <message>
        <source>Day</source>
        <translation>jour</translation>
    </message>
    <message>
        <source>Week</source>
        <translation>semaine</translation>
    </message>
    <message>
        <source>Month</source>
        <translation>mois</translation>
    </message>
    <message>
        <source>1 hour</source>
        <translation>1 heure</translation>
    </message>
    <message>
        <source>2 hour</source>
        <translation>2 heures</translation>
    </message>
    <message>
        <source>3 hour</source>
        <translation>3 heures</translation>
    </message>
    <message>
        <source>4 hour</source>
        <translation>4 heures</translation>
    </message>
    <message>
        <source>5 hour</source>
        <translation>5 heures</translation>
    </message>
    <message>
        <source>6 hour</source>
        <translation>6 heures</translation>
    </message>
    <message>
        <source>7 hour</source>
        <translation>7 heures</translation>
    </message>
    <message>
        <source>8 hour</source>
        <translation>8 heures</translation>
    </message>
    <message>
        <source>9 hour</source>
        <translation>9 heures</translation>
    </message>
    <message>
        <source>10 hour</source>
        <translation>10 heures</translation>
    </message>
    <message>
        <source>11 hour</source>
        <translation>11 heures</translation>
    </message>
    <message>
        <source>12 hour</source>
        <translation>12 heures</translation>
    </message>
    <message>
        <source>Your detox time start at -- and it&apos;ll on for -- . if you want to change kindly set again and save it.</source>
        <translation>Votre détox commence à -- et dure -- . Pour la modifier, réglez-la à nouveau et enregistrez.</translation>
    </message>
    <message>
        <source>Your detox time start at</source>
        <translation>Votre détox commence à</translation>
    </message>
    <message>
        <source>and it&apos;ll on for</source>
        <translation>et dure</translation>
    </message>
    <message>
        <source>every</source>
        <translation>chaque</translation>
    </message>
    <message>
        <source>if you want to change kindly set again and save it.</source>
        <translation>Pour la modifier, réglez-la à nouveau et enregistrez.</translation>
    </message>
    <message>
        <source>Time For Social Media Detox</source>
        <translation>C’est l’heure de la détox numérique</translation>
    </message>
    <message>
        <source>Your detox time start please do not open any social media account for</source>
        <translation>Votre détox commence&#xa0;: n’ouvrez aucun réseau social pendant</translation>
    </message>
    <message>
        <source>Social media detox reminder will help to reduce your usage and help you to be more productive.</source>
        <translation>Le rappel de détox vous aide à moins utiliser les réseaux sociaux et à être plus productif.</translation>
    </message>
    <message>
        <source>Current Status</source>
        <translation>État actuel</translation>
    </message>
    <message>
        <source>Start Time</source>
        <translation>Heure de début</translation>
    </message>
    <message>
        <source>Interval</source>
        <translation>Intervalle</translation>
    </message>
    <message>
        <source>Detox Duration</source>
        <translation>Durée de la détox</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Heure</translation>
    </message>
    <message>
        <source>Reminders arrive only while Quillmark is running: this computer has no systemd user session to deliver them when it is closed.</source>
        <translation>Les rappels n’arrivent que lorsque Quillmark est ouvert&#xa0;: cet ordinateur n’a pas de session utilisateur systemd pour les délivrer quand l’app est fermée.</translation>
    </message>
    <message>
        <source>Please Enable Local notification From setting!!</source>
        <translation>Activez les notifications dans les réglages&#xa0;!</translation>
    </message>
    <message>
        <source>Please fill detail and set Social Media Detox Reminder.</source>
        <translation>Remplissez les détails et réglez le rappel de détox.</translation>
    </message>
    <message>
        <source>Social Media Detox Reminder Removed Successfully.</source>
        <translation>Rappel de détox supprimé.</translation>
    </message>
    <message>
        <source>Kindly Turn on the Switch in order to set Reminder</source>
        <translation>Activez d’abord l’interrupteur pour régler le rappel</translation>
    </message>
    <message>
        <source>Please select start time!!</source>
        <translation>Choisissez une heure de début&#xa0;!</translation>
    </message>
    <message>
        <source>Please select interval!!</source>
        <translation>Choisissez un intervalle&#xa0;!</translation>
    </message>
    <message>
        <source>Please select detox duration!!</source>
        <translation>Choisissez une durée de détox&#xa0;!</translation>
    </message>
    <message>
        <source>The Social Media Detox Reminder could not be set. Please try again.</source>
        <translation>Le rappel de détox des réseaux sociaux n&apos;a pas pu être programmé. Veuillez réessayer.</translation>
    </message>
    <message>
        <source>Social Media Detox Reminder Set Successfully.</source>
        <translation>Rappel de détox réglé.</translation>
    </message>
    <message>
        <source>Write your message/issue here.</source>
        <translation>Écrivez ici votre message ou votre problème.</translation>
    </message>
    <message>
        <source>Share with Friend</source>
        <translation>Partager avec un ami</translation>
    </message>
    <message>
        <source>Rate Us</source>
        <translation>Évaluez-nous</translation>
    </message>
    <message>
        <source>Are you enjoying App?</source>
        <translation>Vous aimez l’app&#xa0;?</translation>
    </message>
    <message>
        <source>Your feedback will help us to improve.</source>
        <translation>Votre avis nous aide à progresser.</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Oui</translation>
    </message>
    <message>
        <source>Yes, I enjoy it</source>
        <translation>Oui, j’aime</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Non</translation>
    </message>
    <message>
        <source>No, I do not enjoy it</source>
        <translation>Non, je n’aime pas</translation>
    </message>
    <message>
        <source>Any issue write us</source>
        <translation>Un problème&#xa0;? Écrivez-nous</translation>
    </message>
    <message>
        <source>Later</source>
        <translation>Plus tard</translation>
    </message>
    <message>
        <source>Selected</source>
        <translation>Sélectionné</translation>
    </message>
    <message>
        <source>Support</source>
        <translation>Assistance</translation>
    </message>
    <message>
        <source>More Apps</source>
        <translation>Autres apps</translation>
    </message>
    <message>
        <source>Privacy Policy</source>
        <translation>Confidentialité</translation>
    </message>
    <message>
        <source>Terms of Usage</source>
        <translation>Conditions d’utilisation</translation>
    </message>
    <message>
        <source>Like us on Apple</source>
        <translation>Soutenez-nous</translation>
    </message>
    <message>
        <source>Developed by Dunmarrow</source>
        <translation>Développé par Dunmarrow</translation>
    </message>
    <message>
        <source>You</source>
        <translation>Vous</translation>
    </message>
    <message>
        <source>Ask us anything. We usually answer within a day.</source>
        <translation>Posez-nous vos questions. Nous répondons en général sous 24&#xa0;h.</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>Envoyer</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Message</translation>
    </message>
    <message>
        <source>Write a message</source>
        <translation>Écrivez un message</translation>
    </message>
    <message>
        <source>Conversation</source>
        <translation>Conversation</translation>
    </message>
    <message>
        <source>Your message could not be sent. Please try again.</source>
        <translation>Votre message n’a pas pu être envoyé. Veuillez réessayer.</translation>
    </message>
    <message>
        <source>This page cannot be shown here.</source>
        <translation>Cette page ne peut pas s’afficher ici.</translation>
    </message>
    <message>
        <source>Hi! How long does the first report take?</source>
        <translation>Bonjour&#xa0;! Combien de temps faut-il pour le premier rapport&#xa0;?</translation>
    </message>
    <message>
        <source>Effortless Security</source>
        <translation>Sécurité sans effort</translation>
    </message>
    <message>
        <source>Connect seamlessly from the Home Screen for worry-free digital parenting. Highly recommended!</source>
        <translation>Connectez-vous en un geste depuis l’écran d’accueil pour une parentalité numérique sereine. Je recommande&#xa0;!</translation>
    </message>
    <message>
        <source>Family Guardian</source>
        <translation>Gardien de la famille</translation>
    </message>
    <message>
        <source>Ensure digital safety effortlessly. Download now for essential family protection.</source>
        <translation>La sécurité numérique sans effort. Téléchargez-la pour protéger votre famille.</translation>
    </message>
    <message>
        <source>Peaceful Parenting</source>
        <translation>Parents sereins</translation>
    </message>
    <message>
        <source>Achieve parental peace of mind with efficient digital safety. Download now for a secure online experience.</source>
        <translation>La tranquillité des parents grâce à une sécurité numérique efficace. Téléchargez-la pour naviguer en toute sécurité.</translation>
    </message>
    <message>
        <source>Intuitive Control</source>
        <translation>Contrôle intuitif</translation>
    </message>
    <message>
        <source>Magic made user-friendly! Easily connect and take control. Highly recommended.</source>
        <translation>La magie en toute simplicité&#xa0;! Connectez-vous et gardez le contrôle. Je recommande.</translation>
    </message>
    <message>
        <source>Smart Parenting Ally</source>
        <translation>L’allié des parents</translation>
    </message>
    <message>
        <source>Tech-savvy parenting simplified. Game-changing app for easy, smart parenting.</source>
        <translation>La parentalité numérique simplifiée. Une app qui change tout.</translation>
    </message>
    <message>
        <source>Efficient Security</source>
        <translation>Sécurité efficace</translation>
    </message>
    <message>
        <source>Efficiency redefined! Connect effortlessly and secure your digital world.</source>
        <translation>L’efficacité réinventée&#xa0;! Connectez-vous sans effort et sécurisez votre monde numérique.</translation>
    </message>
    <message>
        <source>Top-Notch Protection</source>
        <translation>Protection haut de gamme</translation>
    </message>
    <message>
        <source>Top-notch parental control. Download for efficient protection and peace of mind.</source>
        <translation>Un contrôle parental haut de gamme. Téléchargez-la pour une protection efficace et l’esprit tranquille.</translation>
    </message>
    <message>
        <source>Digital Harmony</source>
        <translation>Harmonie numérique</translation>
    </message>
    <message>
        <source>Harmony in a digital world. Connect effortlessly for a streamlined experience.</source>
        <translation>L’harmonie dans un monde numérique. Connectez-vous sans effort pour une expérience fluide.</translation>
    </message>
    <message>
        <source>Asian Safety Choice</source>
        <translation>Notre choix sécurité</translation>
    </message>
    <message>
        <source>Our go-to app for family safety. Download for a secure digital experience.</source>
        <translation>Notre app de référence pour la sécurité familiale. Téléchargez-la pour une expérience numérique sûre.</translation>
    </message>
    <message>
        <source>Simple &amp; Secure</source>
        <translation>Simple et sûr</translation>
    </message>
    <message>
        <source>Impressively simple. Download for effective and easy monitoring.</source>
        <translation>D’une simplicité étonnante. Téléchargez-la pour un suivi efficace et facile.</translation>
    </message>
    <message>
        <source>Guardian&apos;s Choice</source>
        <translation>Le choix des protecteurs</translation>
    </message>
    <message>
        <source>Be the guardian your loved ones deserve. Download for ultimate protection.</source>
        <translation>Protégez vos proches comme ils le méritent. Téléchargez-la pour une protection maximale.</translation>
    </message>
    <message>
        <source>Security Redefined</source>
        <translation>La sécurité réinventée</translation>
    </message>
    <message>
        <source>Connect effortlessly for redefined digital security. Download now for ultimate protection.</source>
        <translation>Connectez-vous sans effort pour une sécurité numérique réinventée. Téléchargez-la pour une protection maximale.</translation>
    </message>
    <message>
        <source>Digital Assurance</source>
        <translation>Sérénité numérique</translation>
    </message>
    <message>
        <source>Assure digital freedom for your family. Download for a secure online journey.</source>
        <translation>Offrez la liberté numérique à votre famille. Téléchargez-la pour naviguer en toute sécurité.</translation>
    </message>
    <message>
        <source>Parental Ease</source>
        <translation>Parents détendus</translation>
    </message>
    <message>
        <source>Effortless digital parenting. Connect seamlessly for parental ease. Highly recommended.</source>
        <translation>La parentalité numérique sans effort. Connectez-vous simplement et soyez serein. Je recommande.</translation>
    </message>
    <message>
        <source>User ID : %1</source>
        <translation>ID utilisateur&#xa0;: %1</translation>
    </message>
    <message>
        <source>online, at a glance</source>
        <translation>en ligne, en un coup d’œil</translation>
    </message>
    <message>
        <source>Export sessions</source>
        <translation>Exporter les sessions</translation>
    </message>
    <message>
        <source>There are no sessions to export yet.</source>
        <translation>Il n’y a pas encore de sessions à exporter.</translation>
    </message>
    <message>
        <source>Export Sessions</source>
        <translation>Exporter les sessions</translation>
    </message>
    <message>
        <source>Save the sessions as a CSV file for a spreadsheet.</source>
        <translation>Enregistrez les sessions dans un fichier CSV pour un tableur.</translation>
    </message>
    <message>
        <source>This Period</source>
        <translation>Cette période</translation>
    </message>
    <message>
        <source>All Sessions</source>
        <translation>Toutes les sessions</translation>
    </message>
    <message>
        <source>all sessions</source>
        <translation>toutes les sessions</translation>
    </message>
    <message>
        <source>Save Sessions</source>
        <translation>Enregistrer les sessions</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>Fichiers CSV (*.csv)</translation>
    </message>
    <message>
        <source>Sessions Saved</source>
        <translation>Sessions enregistrées</translation>
    </message>
    <message>
        <source>Could not save the file.</source>
        <translation>Impossible d’enregistrer le fichier.</translation>
    </message>
    <message>
        <source>COPY</source>
        <translation>COPIER</translation>
    </message>
    <message>
        <source>Enter code to link device</source>
        <translation>Saisissez le code pour connecter</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Réglages</translation>
    </message>
    <message>
        <source>Account</source>
        <translation>Compte</translation>
    </message>
    <message>
        <source>Linked Devices</source>
        <translation>Appareils connectés</translation>
    </message>
    <message>
        <source>Privacy</source>
        <translation>Confidentialité</translation>
    </message>
    <message>
        <source>Chats</source>
        <translation>Discussions</translation>
    </message>
    <message>
        <source>Link a device</source>
        <translation>Connecter un appareil</translation>
    </message>
    <message>
        <source>Link with phone number</source>
        <translation>Connecter avec le numéro de téléphone</translation>
    </message>
    <message>
        <source>Enter code</source>
        <translation>Saisissez le code</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Ouvrir</translation>
    </message>
    <message>
        <source>Showing who is online</source>
        <translation>Affiche qui est en ligne</translation>
    </message>
    <message>
        <source>%1 Stats</source>
        <translation>%1 – activité</translation>
    </message>
    <message>
        <source>The keyring is locked, so the passcode cannot be read. Unlock the keyring and try again.</source>
        <translation>Le trousseau est verrouillé : le code ne peut pas être lu. Déverrouillez le trousseau et réessayez.</translation>
    </message>
    <message>
        <source>The keyring is still locked. Unlock it and try again.</source>
        <translation>Le trousseau est toujours verrouillé. Déverrouillez-le et réessayez.</translation>
    </message>
    <message>
        <source>Try Again</source>
        <translation>Réessayer</translation>
    </message>
    <message>
        <source>Turn Off the Lock</source>
        <translation>Désactiver le verrouillage</translation>
    </message>
    <message>
        <source>Your passcode is no longer stored on this computer. Confirm that you are this computer&apos;s owner to turn the lock off, then set a new passcode.</source>
        <translation>Votre code n&apos;est plus enregistré sur cet ordinateur. Confirmez que vous êtes le propriétaire de cet ordinateur pour désactiver le verrouillage, puis définissez un nouveau code.</translation>
    </message>
    <message>
        <source>Your passcode is no longer stored on this computer. To turn the lock off, quit Quillmark and remove the line Passcode_On from %1 (see &quot;Locked out&quot; in the README).</source>
        <translation>Votre code n&apos;est plus enregistré sur cet ordinateur. Pour désactiver le verrouillage, quittez Quillmark et supprimez la ligne Passcode_On de %1 (voir « Locked out » dans le README).</translation>
    </message>
    <message>
        <source>the settings file</source>
        <translation>le fichier des réglages</translation>
    </message>
    <message>
        <source>Turn off the Quillmark lock</source>
        <translation>Désactiver le verrouillage de Quillmark</translation>
    </message>
    <message>
        <source>Quillmark tells you when your contacts come online.</source>
        <translation>Quillmark vous prévient quand vos contacts se connectent.</translation>
    </message>
    <message>
        <source>Notifications are off: Quillmark cannot tell you when your contacts come online.</source>
        <translation>Les notifications sont désactivées : Quillmark ne peut pas vous prévenir quand vos contacts se connectent.</translation>
    </message>
    <message>
        <source>Notifications are off</source>
        <translation>Les notifications sont désactivées</translation>
    </message>
    <message>
        <source>Quillmark cannot tell you when your contacts come online. You can allow notifications in Settings.</source>
        <translation>Quillmark ne peut pas vous prévenir quand vos contacts se connectent. Vous pouvez autoriser les notifications dans les réglages.</translation>
    </message>
    <message>
        <source>Not Now</source>
        <translation>Plus tard</translation>
    </message>
    <message>
        <source>%1 is Online</source>
        <translation>%1 est en ligne</translation>
    </message>
    <message>
        <source>%1 is Offline</source>
        <translation>%1 est hors ligne</translation>
    </message>
    <message>
        <source>Support: %1</source>
        <translation>Assistance : %1</translation>
    </message>
    <message>
        <source>Thanks for your message! Our support team has received it and will answer here, usually within a day.</source>
        <translation>Merci pour votre message ! Notre équipe d’assistance l’a bien reçu et vous répondra ici, généralement sous un jour.</translation>
    </message>
    <message>
        <source>No sessions in this period</source>
        <translation>Aucune session sur cette période</translation>
    </message>
    <message>
        <source>Not available: the system bus is not running.</source>
        <translation>Indisponible : le bus système ne fonctionne pas.</translation>
    </message>
    <message>
        <source>Not available: no fingerprint reader was found.</source>
        <translation>Indisponible : aucun lecteur d’empreintes trouvé.</translation>
    </message>
    <message>
        <source>Not available: no finger is enrolled (fprintd-enroll).</source>
        <translation>Indisponible : aucune empreinte enregistrée (fprintd-enroll).</translation>
    </message>
    <message>
        <source>Not available on this computer.</source>
        <translation>Indisponible sur cet ordinateur.</translation>
    </message>
    <message>
        <source>Timeline</source>
        <translation>Chronologie</translation>
    </message>
    <message>
        <source>Pattern</source>
        <translation>Motif</translation>
    </message>
    <message>
        <source>as of %1</source>
        <translation>état au %1</translation>
    </message>
    <message>
        <source>Its history on this device is deleted too.</source>
        <translation>Son historique sur cet appareil est également supprimé.</translation>
    </message>
    <message>
        <source>Pointer at %1</source>
        <translation>Pointeur à %1</translation>
    </message>
    <message>
        <source>%1 hours</source>
        <translation>%1 heures</translation>
    </message>
    <message>
        <source>%1: %2 logins, %3 online</source>
        <translation>%1&#xa0;: %2 connexions, %3 en ligne</translation>
    </message>
    <message>
        <source>%1: %2 to %3, %4</source>
        <translation>%1&#xa0;: de %2 à %3, %4</translation>
    </message>
    <message>
        <source>now</source>
        <translation>maintenant</translation>
    </message>
    <message>
        <source>Previous day</source>
        <translation>Jour précédent</translation>
    </message>
    <message>
        <source>Next day</source>
        <translation>Jour suivant</translation>
    </message>
    <message>
        <source>Sessions of the day</source>
        <translation>Sessions du jour</translation>
    </message>
    <message>
        <source>No contacts to show yet.</source>
        <translation>Aucun contact à afficher pour l’instant.</translation>
    </message>
    <message>
        <source>The history could not be opened.</source>
        <translation>L’historique n’a pas pu être ouvert.</translation>
    </message>
    <message>
        <source>%1 min</source>
        <translation>%1&#xa0;min</translation>
    </message>
    <message>
        <source>%1: %2; most at %3 (%4)</source>
        <translation>%1&#xa0;: %2&#xa0;; surtout à %3 (%4)</translation>
    </message>
    <message>
        <source>%1: not online</source>
        <translation>%1&#xa0;: pas en ligne</translation>
    </message>
    <message>
        <source>Weekly pattern</source>
        <translation>Motif hebdomadaire</translation>
    </message>
    <message>
        <source>per hour, last 4 weeks</source>
        <translation>par heure, 4 dernières semaines</translation>
    </message>
</context>
</TS>
