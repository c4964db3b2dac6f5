<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>Tr</name>
    <message>
        <source>* Communicate &amp; Wait for process</source>
        <translation>* Kommunizieren &amp; auf den Vorgang warten</translation>
    </message>
    <message>
        <source>* Connect &amp; Scan QR</source>
        <translation>* Verbinden &amp; QR scannen</translation>
    </message>
    <message>
        <source>* Waiting to be Online</source>
        <translation>* Warten, bis online</translation>
    </message>
    <message>
        <source>- Require to connect YOUR WhatsApp account to get started. - It&apos;s safe to do</source>
        <translation>- Zum Start musst du DEIN WhatsApp-Konto verbinden. - Das ist sicher</translation>
    </message>
    <message>
        <source>1. Tap &quot;Connect Now&quot; and link your WhatsApp account: scan the QR code or enter the pairing code.
2. Tap &quot;Add&quot; and enter the name and number of a contact, up to three. The contact receives a one-time code: ask for it and type it in.
3. Wait for the first sessions. The first log can take a few hours and needs your contact to come online and go offline a few times.
4. Tap a contact to see its daily, weekly and monthly reports.
5. The bell on a contact switches its notifications on and off.</source>
        <translation>1. Tippe auf „Jetzt verbinden“ und verknüpfe dein WhatsApp-Konto: Scanne den QR-Code oder gib den Kopplungscode ein.
2. Tippe auf „Hinzufügen“ und gib Namen und Nummer eines Kontakts ein, bis zu drei. Der Kontakt erhält einen Einmalcode: Frag ihn danach und gib ihn ein.
3. Warte auf die ersten Sitzungen. Das erste Protokoll kann einige Stunden dauern, und dein Kontakt muss ein paar Mal online und wieder offline gehen.
4. Tippe auf einen Kontakt, um seine Tages-, Wochen- und Monatsberichte zu sehen.
5. Die Glocke bei einem Kontakt schaltet seine Benachrichtigungen ein und aus.</translation>
    </message>
    <message>
        <source>Activity chart</source>
        <translation>Aktivitätsdiagramm</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Add Number to Get Started</source>
        <translation>Nummer hinzufügen, um zu starten</translation>
    </message>
    <message>
        <source>Add upto 3 members</source>
        <translation>Bis zu 3 Kontakte hinzufügen</translation>
    </message>
    <message>
        <source>Alert!</source>
        <translation>Hinweis!</translation>
    </message>
    <message>
        <source>Allow</source>
        <translation>Erlauben</translation>
    </message>
    <message>
        <source>Are You Sure?</source>
        <translation>Bist du sicher?</translation>
    </message>
    <message>
        <source>Authorization Required</source>
        <translation>Berechtigung erforderlich</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Care your friend and family with Status Check Automatically</source>
        <translation>Behalte Freunde und Familie automatisch im Blick</translation>
    </message>
    <message>
        <source>Change Contact Name</source>
        <translation>Kontaktnamen ändern</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Communicate &amp; Wait for process</source>
        <translation>Kommunizieren &amp; auf den Vorgang warten</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Verbinden</translation>
    </message>
    <message>
        <source>Connect &amp; Scan QR</source>
        <translation>Verbinden &amp; QR scannen</translation>
    </message>
    <message>
        <source>Connect Now</source>
        <translation>Jetzt verbinden</translation>
    </message>
    <message>
        <source>Connection Established</source>
        <translation>Verbindung hergestellt</translation>
    </message>
    <message>
        <source>Contact</source>
        <translation>Kontakt</translation>
    </message>
    <message>
        <source>Contacts</source>
        <translation>Kontakte</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Weiter</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Days</source>
        <translation>Tage</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Delete Contact</source>
        <translation>Kontakt löschen</translation>
    </message>
    <message>
        <source>Detailed Log</source>
        <translation>Detailprotokoll</translation>
    </message>
    <message>
        <source>Don&apos;t Allow</source>
        <translation>Nicht erlauben</translation>
    </message>
    <message>
        <source>Easy to understand stats and information with Timeline</source>
        <translation>Verständliche Statistiken und Informationen mit Zeitleiste</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>Enter Contact Name</source>
        <translation>Kontaktnamen eingeben</translation>
    </message>
    <message>
        <source>FAQ</source>
        <translation>FAQ</translation>
    </message>
    <message>
        <source>FRI</source>
        <translation>FR</translation>
    </message>
    <message>
        <source>First Scan &amp; connect then Add contact to get started and follow abbreviations terms indicate the required steps.</source>
        <translation>Zuerst scannen und verbinden, dann einen Kontakt hinzufügen. Die folgenden Stichpunkte zeigen die nötigen Schritte.</translation>
    </message>
    <message>
        <source>Get Started!</source>
        <translation>Los geht&apos;s!</translation>
    </message>
    <message>
        <source>Guide</source>
        <translation>Anleitung</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Hours</source>
        <translation>Stunden</translation>
    </message>
    <message>
        <source>How To Use</source>
        <translation>So geht&apos;s</translation>
    </message>
    <message>
        <source>In Out Check</source>
        <translation>Online-Check</translation>
    </message>
    <message>
        <source>In Out Time</source>
        <translation>Online-Zeiten</translation>
    </message>
    <message>
        <source>InstaAlert</source>
        <translation>Sofort-Hinweis</translation>
    </message>
    <message>
        <source>It&apos;s necessary to Connect &amp; scan QR. please click on &apos;Connect Now&apos;.</source>
        <translation>Du musst verbinden und den QR-Code scannen. Bitte tippe auf „Jetzt verbinden“.</translation>
    </message>
    <message>
        <source>It&apos;s required to wait till your contact will online/Offline a few times. Here just wait and watch.</source>
        <translation>Warte, bis dein Kontakt einige Male online und wieder offline war. Hier heißt es einfach abwarten.</translation>
    </message>
    <message>
        <source>Keep patience we will get back as soon as possible</source>
        <translation>Etwas Geduld, wir sind so schnell wie möglich zurück</translation>
    </message>
    <message>
        <source>Kindly Give Permission So We can send instant notification</source>
        <translation>Bitte erlaube Mitteilungen, damit wir dich sofort benachrichtigen können</translation>
    </message>
    <message>
        <source>Last Seen</source>
        <translation>Zuletzt gesehen</translation>
    </message>
    <message>
        <source>Live Support</source>
        <translation>Live-Support</translation>
    </message>
    <message>
        <source>Loading</source>
        <translation>Laden</translation>
    </message>
    <message>
        <source>Log Will Be Available After process complete and after Contact Come Online</source>
        <translation>Das Protokoll ist verfügbar, sobald die Einrichtung abgeschlossen und der Kontakt online war</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Anmeldungen</translation>
    </message>
    <message>
        <source>Logs</source>
        <translation>Protokoll</translation>
    </message>
    <message>
        <source>MON</source>
        <translation>MO</translation>
    </message>
    <message>
        <source>Make communication with your contact both side communication to be made. Process may take few HOURS to start. </source>
        <translation>Schreibt euch gegenseitig mit deinem Kontakt. Bis es losgeht, können einige STUNDEN vergehen. </translation>
    </message>
    <message>
        <source>Maximum 3 contact can be added</source>
        <translation>Es können höchstens 3 Kontakte hinzugefügt werden</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>Menü</translation>
    </message>
    <message>
        <source>Minutes</source>
        <translation>Minuten</translation>
    </message>
    <message>
        <source>Monthly</source>
        <translation>Monatlich</translation>
    </message>
    <message>
        <source>New Version Available.</source>
        <translation>Neue Version verfügbar.</translation>
    </message>
    <message>
        <source>Next period</source>
        <translation>Nächster Zeitraum</translation>
    </message>
    <message>
        <source>No Log Found</source>
        <translation>Kein Protokoll gefunden</translation>
    </message>
    <message>
        <source>Notification</source>
        <translation>Benachrichtigung</translation>
    </message>
    <message>
        <source>Notification Successfully Changed</source>
        <translation>Benachrichtigung erfolgreich geändert</translation>
    </message>
    <message>
        <source>Notifications</source>
        <translation>Benachrichtigungen</translation>
    </message>
    <message>
        <source>Notifications may include alerts, sounds and icon badges.</source>
        <translation>Mitteilungen können Hinweise, Töne und Zähler enthalten.</translation>
    </message>
    <message>
        <source>OFF</source>
        <translation>AUS</translation>
    </message>
    <message>
        <source>ON</source>
        <translation>AN</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Aus</translation>
    </message>
    <message>
        <source>Offline</source>
        <translation>Offline</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>On</source>
        <translation>An</translation>
    </message>
    <message>
        <source>Once deleted you can add a new number after 1 hour!</source>
        <translation>Nach dem Löschen kannst du erst nach 1 Stunde eine neue Nummer hinzufügen!</translation>
    </message>
    <message>
        <source>Online</source>
        <translation>Online</translation>
    </message>
    <message>
        <source>Online Time</source>
        <translation>Online-Zeit</translation>
    </message>
    <message>
        <source>Phone</source>
        <translation>Telefon</translation>
    </message>
    <message>
        <source>Please Connect Zezuvor</source>
        <translation>Bitte Zezuvor verbinden</translation>
    </message>
    <message>
        <source>Please Enable Background Refresh Or Enable Notification</source>
        <translation>Bitte Hintergrundaktualisierung oder Benachrichtigungen aktivieren</translation>
    </message>
    <message>
        <source>Please Update App.</source>
        <translation>Bitte aktualisiere die App.</translation>
    </message>
    <message>
        <source>Please check network connection.</source>
        <translation>Bitte prüfe die Netzwerkverbindung.</translation>
    </message>
    <message>
        <source>Previous period</source>
        <translation>Vorheriger Zeitraum</translation>
    </message>
    <message>
        <source>Quick Help</source>
        <translation>Kurzhilfe</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Erneut versuchen</translation>
    </message>
    <message>
        <source>SAT</source>
        <translation>SA</translation>
    </message>
    <message>
        <source>SUN</source>
        <translation>SO</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Scan QR and Connect with Whatsapp After that Tracking will start.</source>
        <translation>Scanne den QR-Code und verbinde WhatsApp, danach beginnt die Beobachtung.</translation>
    </message>
    <message>
        <source>Sessions</source>
        <translation>Sitzungen</translation>
    </message>
    <message>
        <source>Set Notification</source>
        <translation>Benachrichtigung einstellen</translation>
    </message>
    <message>
        <source>Set Notification OFF</source>
        <translation>Benachrichtigung AUS</translation>
    </message>
    <message>
        <source>Set Notification ON</source>
        <translation>Benachrichtigung AN</translation>
    </message>
    <message>
        <source>Skip</source>
        <translation>Überspringen</translation>
    </message>
    <message>
        <source>Social Media Detox</source>
        <translation>Social-Media-Detox</translation>
    </message>
    <message>
        <source>THU</source>
        <translation>DO</translation>
    </message>
    <message>
        <source>TUE</source>
        <translation>DI</translation>
    </message>
    <message>
        <source>Today&apos;s</source>
        <translation>Heute</translation>
    </message>
    <message>
        <source>Total Time</source>
        <translation>Gesamtzeit</translation>
    </message>
    <message>
        <source>Track Ferrowen Easily</source>
        <translation>Ferrowen einfach verfolgen</translation>
    </message>
    <message>
        <source>Under Maintanence</source>
        <translation>Wartungsarbeiten</translation>
    </message>
    <message>
        <source>Unread messages</source>
        <translation>Ungelesene Nachrichten</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Aktualisieren</translation>
    </message>
    <message>
        <source>WED</source>
        <translation>MI</translation>
    </message>
    <message>
        <source>Waiting to be Online</source>
        <translation>Warten, bis online</translation>
    </message>
    <message>
        <source>Want to delete this Number.</source>
        <translation>Diese Nummer löschen?</translation>
    </message>
    <message>
        <source>Weekly</source>
        <translation>Wöchentlich</translation>
    </message>
    <message>
        <source>Welcome</source>
        <translation>Willkommen</translation>
    </message>
    <message>
        <source>Write new name</source>
        <translation>Neuen Namen eingeben</translation>
    </message>
    <message>
        <source>initializing... please wait a moment</source>
        <translation>Wird eingerichtet … bitte einen Moment</translation>
    </message>
    <message>
        <source>it&apos;s necessary</source>
        <translation>Das ist nötig</translation>
    </message>
    <message>
        <source>something went wrong from server please try after sometime!</source>
        <translation>Beim Server ist etwas schiefgelaufen, bitte versuche es später noch einmal!</translation>
    </message>
    <message>
        <source>you are in cooling mode will be able to add new contact after</source>
        <translation>Wartezeit läuft, du kannst einen neuen Kontakt hinzufügen in</translation>
    </message>
    <message>
        <source>“Quillmark” Would Like to Send You Notifications</source>
        <translation>„Quillmark“ möchte dir Mitteilungen senden</translation>
    </message>
    <message>
        <source>Copy Link</source>
        <translation>Link kopieren</translation>
    </message>
    <message>
        <source>Open in Browser</source>
        <translation>Im Browser öffnen</translation>
    </message>
    <message>
        <source>Send by Email</source>
        <translation>Per E-Mail senden</translation>
    </message>
    <message>
        <source>Link copied.</source>
        <translation>Link kopiert.</translation>
    </message>
    <message>
        <source>Copy Address</source>
        <translation>Adresse kopieren</translation>
    </message>
    <message>
        <source>Address copied.</source>
        <translation>Adresse kopiert.</translation>
    </message>
    <message>
        <source>No browser could open the page.</source>
        <translation>Kein Browser konnte die Seite öffnen.</translation>
    </message>
    <message>
        <source>Please Setup Mail configuration in your device to send Mail.</source>
        <translation>Bitte richte auf deinem Gerät ein E-Mail-Programm ein, um E-Mails zu senden.</translation>
    </message>
    <message>
        <source>Write your message/issue here.</source>
        <translation>Schreibe hier deine Nachricht oder dein Anliegen.</translation>
    </message>
    <message>
        <source>Share with Friend</source>
        <translation>Mit Freunden teilen</translation>
    </message>
    <message>
        <source>Selected</source>
        <translation>Ausgewählt</translation>
    </message>
    <message>
        <source>Passcode</source>
        <translation>Code-Sperre</translation>
    </message>
    <message>
        <source>Support</source>
        <translation>Support</translation>
    </message>
    <message>
        <source>Rate Us</source>
        <translation>Bewerte uns</translation>
    </message>
    <message>
        <source>More Apps</source>
        <translation>Weitere Apps</translation>
    </message>
    <message>
        <source>Privacy Policy</source>
        <translation>Datenschutzerklärung</translation>
    </message>
    <message>
        <source>Terms of Usage</source>
        <translation>Nutzungsbedingungen</translation>
    </message>
    <message>
        <source>Like us on Apple</source>
        <translation>Uns im Store liken</translation>
    </message>
    <message>
        <source>Developed by Dunmarrow</source>
        <translation>Entwickelt von Dunmarrow</translation>
    </message>
    <message>
        <source>You</source>
        <translation>Du</translation>
    </message>
    <message>
        <source>Ask us anything. We usually answer within a day.</source>
        <translation>Frag uns alles. Wir antworten meist innerhalb eines Tages.</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>Senden</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Nachricht</translation>
    </message>
    <message>
        <source>Write a message</source>
        <translation>Schreibe eine Nachricht</translation>
    </message>
    <message>
        <source>Conversation</source>
        <translation>Unterhaltung</translation>
    </message>
    <message>
        <source>Your message could not be sent. Please try again.</source>
        <translation>Deine Nachricht konnte nicht gesendet werden. Bitte versuche es erneut.</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>This page cannot be shown here.</source>
        <translation>Diese Seite kann hier nicht angezeigt werden.</translation>
    </message>
    <message>
        <source>Hi! How long does the first report take?</source>
        <translation>Hallo! Wie lange dauert es bis zum ersten Bericht?</translation>
    </message>
    <message>
        <source>Country Code</source>
        <translation>Ländervorwahl</translation>
    </message>
    <message>
        <source>Search country</source>
        <translation>Land suchen</translation>
    </message>
    <message>
        <source>Verify</source>
        <translation>Bestätigen</translation>
    </message>
    <message>
        <source>Resend OTP</source>
        <translation>Code erneut senden</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>Nummer</translation>
    </message>
    <message>
        <source>Country</source>
        <translation>Land</translation>
    </message>
    <message>
        <source>i.e. write only mobile number without country code &apos;XXXXXXX789&apos;</source>
        <translation>Nur die Mobilnummer ohne Ländervorwahl eingeben, z. B. &apos;XXXXXXX789&apos;</translation>
    </message>
    <message>
        <source>Enter OTP</source>
        <translation>Code eingeben</translation>
    </message>
    <message>
        <source>The OTP code has been sent, a number will be added and Tracking will start If the user agree and share the code with you.</source>
        <translation>Der Code wurde gesendet. Die Nummer wird hinzugefügt und die Beobachtung beginnt, wenn die Person zustimmt und dir den Code mitteilt.</translation>
    </message>
    <message>
        <source>Note : Wait for up to 5 minutes for OTP, if not received thne tap on &apos;Resend OTP&apos;.</source>
        <translation>Hinweis: Warte bis zu 5 Minuten auf den Code; kommt keiner, tippe auf „Code erneut senden“.</translation>
    </message>
    <message>
        <source>Incorrect OTP!</source>
        <translation>Falscher Code!</translation>
    </message>
    <message>
        <source>Enter Name</source>
        <translation>Namen eingeben</translation>
    </message>
    <message>
        <source>name should be more than 1 character</source>
        <translation>Der Name muss mehr als 1 Zeichen haben</translation>
    </message>
    <message>
        <source>Enter Valid Number</source>
        <translation>Gültige Nummer eingeben</translation>
    </message>
    <message>
        <source>Can&apos;t use your own number!</source>
        <translation>Deine eigene Nummer geht nicht!</translation>
    </message>
    <message>
        <source>Because This number is used for Scan QR</source>
        <translation>Diese Nummer ist mit dem QR-Code verbunden</translation>
    </message>
    <message>
        <source>After adding New Number Please chat with it in whatsapp.</source>
        <translation>Schreibe der neuen Nummer nach dem Hinzufügen bitte in WhatsApp.</translation>
    </message>
    <message>
        <source>Enter verification code</source>
        <translation>Bestätigungscode eingeben</translation>
    </message>
    <message>
        <source>After adding New Number kindly wait for a few hours to start tracking!</source>
        <translation>Nach dem Hinzufügen dauert es ein paar Stunden, bis die Beobachtung beginnt!</translation>
    </message>
    <message>
        <source>Contact Added</source>
        <translation>Kontakt hinzugefügt</translation>
    </message>
    <message>
        <source>Authorize</source>
        <translation>Verknüpfen</translation>
    </message>
    <message>
        <source>Please select one of the two available options.</source>
        <translation>Bitte wähle eine der beiden Möglichkeiten.</translation>
    </message>
    <message>
        <source>OR</source>
        <translation>ODER</translation>
    </message>
    <message>
        <source>With Phone Number</source>
        <translation>Mit Telefonnummer</translation>
    </message>
    <message>
        <source>With QR Code</source>
        <translation>Mit QR-Code</translation>
    </message>
    <message>
        <source>Zezuvor Successfully Connected</source>
        <translation>Zezuvor erfolgreich verbunden</translation>
    </message>
    <message>
        <source>Got Error</source>
        <translation>Fehler aufgetreten</translation>
    </message>
    <message>
        <source>Please Try after sometime.</source>
        <translation>Bitte versuche es später noch einmal.</translation>
    </message>
    <message>
        <source>Open WhatsApp and Follow Steps</source>
        <translation>Öffne WhatsApp und folge den Schritten</translation>
    </message>
    <message>
        <source>1. Copy the code provided.</source>
        <translation>1. Kopiere den angezeigten Code.</translation>
    </message>
    <message>
        <source>2. When you get a Whatsapp link notification. tap it, confirm, and enter the code.</source>
        <translation>2. Wenn eine WhatsApp-Mitteilung zum Verknüpfen kommt, tippe darauf, bestätige und gib den Code ein.</translation>
    </message>
    <message>
        <source>Alternatively, go to WhatsApp &gt; Settings &gt; Linked Devices &gt; Link Device. Choose Link with phone number and enter the code.</source>
        <translation>Oder öffne WhatsApp &gt; Einstellungen &gt; Verknüpfte Geräte &gt; Gerät hinzufügen, wähle „Mit Telefonnummer verknüpfen“ und gib den Code ein.</translation>
    </message>
    <message>
        <source>COPY CODE</source>
        <translation>CODE KOPIEREN</translation>
    </message>
    <message>
        <source>Authorization Code</source>
        <translation>Kopplungscode</translation>
    </message>
    <message>
        <source>Page</source>
        <translation>Seite</translation>
    </message>
    <message>
        <source>Code copied</source>
        <translation>Code kopiert</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Weiter</translation>
    </message>
    <message>
        <source>YOUR Whatsapp Number</source>
        <translation>DEINE WhatsApp-Nummer</translation>
    </message>
    <message>
        <source>i.e.  write only your number &apos;XXXXXXX789&apos;</source>
        <translation>Nur deine Nummer eingeben, z. B. &apos;XXXXXXX789&apos;</translation>
    </message>
    <message>
        <source>Your Number</source>
        <translation>Deine Nummer</translation>
    </message>
    <message>
        <source>Page %1 of %2</source>
        <translation>Seite %1 von %2</translation>
    </message>
    <message>
        <source>QR</source>
        <translation>QR</translation>
    </message>
    <message>
        <source>Connection Status</source>
        <translation>Verbindungsstatus</translation>
    </message>
    <message>
        <source>1. Share code to Laptop/Tablet/PC/Phone 2. Scan from YOUR Whatsapp&gt;Settings&gt;Linked Device Note: It requires a second device(laptop/pc/phone) so you can easily scan from your phone</source>
        <translation>1. Teile den Code mit Laptop/Tablet/PC/Telefon 2. Scanne ihn in DEINEM WhatsApp&gt;Einstellungen&gt;Verknüpfte Geräte. Hinweis: Du brauchst ein zweites Gerät (Laptop/PC/Telefon), damit du mit deinem Telefon scannen kannst</translation>
    </message>
    <message>
        <source>QR Code is Created</source>
        <translation>QR-Code wurde erstellt</translation>
    </message>
    <message>
        <source>Share QR Code</source>
        <translation>QR-Code teilen</translation>
    </message>
    <message>
        <source>Help for Scan?</source>
        <translation>Hilfe zum Scannen?</translation>
    </message>
    <message>
        <source>Please Wait..</source>
        <translation>Bitte warten …</translation>
    </message>
    <message>
        <source>Change Passcode</source>
        <translation>Code ändern</translation>
    </message>
    <message>
        <source>Old Passcode</source>
        <translation>Alter Code</translation>
    </message>
    <message>
        <source>New Passcode</source>
        <translation>Neuer Code</translation>
    </message>
    <message>
        <source>Repeat New Passcode</source>
        <translation>Neuen Code wiederholen</translation>
    </message>
    <message>
        <source>Security Question</source>
        <translation>Sicherheitsfrage</translation>
    </message>
    <message>
        <source>Answer</source>
        <translation>Antwort</translation>
    </message>
    <message>
        <source>Passcode Changed Successfully</source>
        <translation>Code erfolgreich geändert</translation>
    </message>
    <message>
        <source>Forgot Passcode</source>
        <translation>Code vergessen</translation>
    </message>
    <message>
        <source>Choose Question</source>
        <translation>Frage wählen</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>Anzeigen</translation>
    </message>
    <message>
        <source>Question and Answer not match</source>
        <translation>Frage und Antwort passen nicht</translation>
    </message>
    <message>
        <source>Your Passcode is</source>
        <translation>Dein Code ist</translation>
    </message>
    <message>
        <source>Locked</source>
        <translation>Gesperrt</translation>
    </message>
    <message>
        <source>Enter Your Passcode</source>
        <translation>Gib deinen Code ein</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Fertig</translation>
    </message>
    <message>
        <source>Forgot Passcode?</source>
        <translation>Code vergessen?</translation>
    </message>
    <message>
        <source>Face ID</source>
        <translation>Fingerabdruck</translation>
    </message>
    <message>
        <source>Identify yourself!</source>
        <translation>Bitte identifiziere dich!</translation>
    </message>
    <message>
        <source>Enter Passcode</source>
        <translation>Code eingeben</translation>
    </message>
    <message>
        <source>Passcode not found. Please Set Passcode first.</source>
        <translation>Kein Code gefunden. Bitte lege zuerst einen Code fest.</translation>
    </message>
    <message>
        <source>Wrong Passcode</source>
        <translation>Falscher Code</translation>
    </message>
    <message>
        <source>What was the name of your elementary/primary school?</source>
        <translation>Wie hieß deine Grundschule?</translation>
    </message>
    <message>
        <source>What is your pet’s name?</source>
        <translation>Wie heißt dein Haustier?</translation>
    </message>
    <message>
        <source>What is the name of your favorite childhood friend?</source>
        <translation>Wie heißt deine liebste Freundin oder dein liebster Freund aus der Kindheit?</translation>
    </message>
    <message>
        <source>In what city or town did your mother and father meet?</source>
        <translation>In welcher Stadt haben sich deine Eltern kennengelernt?</translation>
    </message>
    <message>
        <source>What is your favorite team?</source>
        <translation>Was ist deine Lieblingsmannschaft?</translation>
    </message>
    <message>
        <source>Re - Enter Your Passcode</source>
        <translation>Code erneut eingeben</translation>
    </message>
    <message>
        <source>Enter Answer</source>
        <translation>Antwort eingeben</translation>
    </message>
    <message>
        <source>Passcode and Re - Enter Passcode Not Matched.</source>
        <translation>Code und Wiederholung stimmen nicht überein.</translation>
    </message>
    <message>
        <source>Enter Old Passcode</source>
        <translation>Alten Code eingeben</translation>
    </message>
    <message>
        <source>Your Old Passcode is incorrect</source>
        <translation>Dein alter Code ist falsch</translation>
    </message>
    <message>
        <source>Enter New Passcode</source>
        <translation>Neuen Code eingeben</translation>
    </message>
    <message>
        <source>Re - Enter Your New Passcode</source>
        <translation>Neuen Code erneut eingeben</translation>
    </message>
    <message>
        <source>Set Passcode</source>
        <translation>Code festlegen</translation>
    </message>
    <message>
        <source>Repeat Passcode</source>
        <translation>Code wiederholen</translation>
    </message>
    <message>
        <source>Passcode Set Successfully</source>
        <translation>Code erfolgreich festgelegt</translation>
    </message>
    <message>
        <source>Setting</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Enter Passcode to turn it Off</source>
        <translation>Code eingeben, um die Sperre auszuschalten</translation>
    </message>
    <message>
        <source>Please First Set Passcode</source>
        <translation>Bitte lege zuerst einen Code fest</translation>
    </message>
    <message>
        <source>Face ID not set in Device.</source>
        <translation>Auf diesem Gerät ist kein Fingerabdruck eingerichtet.</translation>
    </message>
    <message>
        <source>Log in with Face ID</source>
        <translation>Mit Fingerabdruck entsperren</translation>
    </message>
    <message>
        <source>Are you enjoying App?</source>
        <translation>Gefällt dir die App?</translation>
    </message>
    <message>
        <source>Your feedback will help us to improve.</source>
        <translation>Dein Feedback hilft uns, besser zu werden.</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>Yes, I enjoy it</source>
        <translation>Ja, sie gefällt mir</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nein</translation>
    </message>
    <message>
        <source>No, I do not enjoy it</source>
        <translation>Nein, sie gefällt mir nicht</translation>
    </message>
    <message>
        <source>Any issue write us</source>
        <translation>Ein Problem? Schreib uns</translation>
    </message>
    <message>
        <source>Later</source>
        <translation>Später</translation>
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
        <source>Day</source>
        <translation>Tag</translation>
    </message>
    <message>
        <source>Week</source>
        <translation>Woche</translation>
    </message>
    <message>
        <source>Month</source>
        <translation>Monat</translation>
    </message>
    <message>
        <source>1 hour</source>
        <translation>1 Stunde</translation>
    </message>
    <message>
        <source>2 hour</source>
        <translation>2 Stunden</translation>
    </message>
    <message>
        <source>3 hour</source>
        <translation>3 Stunden</translation>
    </message>
    <message>
        <source>4 hour</source>
        <translation>4 Stunden</translation>
    </message>
    <message>
        <source>5 hour</source>
        <translation>5 Stunden</translation>
    </message>
    <message>
        <source>6 hour</source>
        <translation>6 Stunden</translation>
    </message>
    <message>
        <source>7 hour</source>
        <translation>7 Stunden</translation>
    </message>
    <message>
        <source>8 hour</source>
        <translation>8 Stunden</translation>
    </message>
    <message>
        <source>9 hour</source>
        <translation>9 Stunden</translation>
    </message>
    <message>
        <source>10 hour</source>
        <translation>10 Stunden</translation>
    </message>
    <message>
        <source>11 hour</source>
        <translation>11 Stunden</translation>
    </message>
    <message>
        <source>12 hour</source>
        <translation>12 Stunden</translation>
    </message>
    <message>
        <source>Your detox time start at -- and it&apos;ll on for -- . if you want to change kindly set again and save it.</source>
        <translation>Deine Detox-Zeit beginnt um -- und dauert -- . Zum Ändern einfach neu einstellen und speichern.</translation>
    </message>
    <message>
        <source>Your detox time start at</source>
        <translation>Deine Detox-Zeit beginnt um</translation>
    </message>
    <message>
        <source>and it&apos;ll on for</source>
        <translation>und dauert</translation>
    </message>
    <message>
        <source>every</source>
        <translation>einmal pro</translation>
    </message>
    <message>
        <source>if you want to change kindly set again and save it.</source>
        <translation>Zum Ändern einfach neu einstellen und speichern.</translation>
    </message>
    <message>
        <source>Time For Social Media Detox</source>
        <translation>Zeit für Social-Media-Detox</translation>
    </message>
    <message>
        <source>Your detox time start please do not open any social media account for</source>
        <translation>Deine Detox-Zeit beginnt. Bitte öffne keine sozialen Medien für</translation>
    </message>
    <message>
        <source>Social media detox reminder will help to reduce your usage and help you to be more productive.</source>
        <translation>Die Social-Media-Detox-Erinnerung hilft dir, weniger Zeit mit sozialen Medien zu verbringen und produktiver zu sein.</translation>
    </message>
    <message>
        <source>Current Status</source>
        <translation>Aktueller Status</translation>
    </message>
    <message>
        <source>Start Time</source>
        <translation>Startzeit</translation>
    </message>
    <message>
        <source>Interval</source>
        <translation>Intervall</translation>
    </message>
    <message>
        <source>Detox Duration</source>
        <translation>Detox-Dauer</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Uhrzeit</translation>
    </message>
    <message>
        <source>Reminders arrive only while Quillmark is running: this computer has no systemd user session to deliver them when it is closed.</source>
        <translation>Erinnerungen kommen nur, solange Quillmark läuft: Dieser Computer hat keine systemd-Benutzersitzung, die sie bei geschlossener App zustellt.</translation>
    </message>
    <message>
        <source>Please Enable Local notification From setting!!</source>
        <translation>Bitte erlaube Mitteilungen in den Einstellungen!!</translation>
    </message>
    <message>
        <source>Please fill detail and set Social Media Detox Reminder.</source>
        <translation>Bitte fülle die Angaben aus und stelle die Social-Media-Detox-Erinnerung ein.</translation>
    </message>
    <message>
        <source>Social Media Detox Reminder Removed Successfully.</source>
        <translation>Social-Media-Detox-Erinnerung entfernt.</translation>
    </message>
    <message>
        <source>Kindly Turn on the Switch in order to set Reminder</source>
        <translation>Bitte schalte zuerst den Schalter ein, um die Erinnerung zu setzen</translation>
    </message>
    <message>
        <source>The Social Media Detox Reminder could not be set. Please try again.</source>
        <translation>Die Erinnerung für die Social-Media-Pause konnte nicht eingerichtet werden. Bitte versuche es noch einmal.</translation>
    </message>
    <message>
        <source>Social Media Detox Reminder Set Successfully.</source>
        <translation>Social-Media-Detox-Erinnerung gesetzt.</translation>
    </message>
    <message>
        <source>Please select start time!!</source>
        <translation>Bitte wähle eine Startzeit!!</translation>
    </message>
    <message>
        <source>Please select interval!!</source>
        <translation>Bitte wähle ein Intervall!!</translation>
    </message>
    <message>
        <source>Please select detox duration!!</source>
        <translation>Bitte wähle eine Detox-Dauer!!</translation>
    </message>
    <message>
        <source>Effortless Security</source>
        <translation>Sicherheit ohne Aufwand</translation>
    </message>
    <message>
        <source>Connect seamlessly from the Home Screen for worry-free digital parenting. Highly recommended!</source>
        <translation>Direkt vom Startbildschirm aus verbinden – für sorgenfreie digitale Erziehung. Sehr empfehlenswert!</translation>
    </message>
    <message>
        <source>Family Guardian</source>
        <translation>Familienschutz</translation>
    </message>
    <message>
        <source>Ensure digital safety effortlessly. Download now for essential family protection.</source>
        <translation>Digitale Sicherheit ganz mühelos. Jetzt laden und die Familie schützen.</translation>
    </message>
    <message>
        <source>Peaceful Parenting</source>
        <translation>Entspannt erziehen</translation>
    </message>
    <message>
        <source>Achieve parental peace of mind with efficient digital safety. Download now for a secure online experience.</source>
        <translation>Mehr Gelassenheit als Eltern dank wirksamer digitaler Sicherheit. Jetzt laden und sicher online sein.</translation>
    </message>
    <message>
        <source>Intuitive Control</source>
        <translation>Intuitive Kontrolle</translation>
    </message>
    <message>
        <source>Magic made user-friendly! Easily connect and take control. Highly recommended.</source>
        <translation>Zauberhaft einfach! Schnell verbinden und alles im Griff haben. Sehr empfehlenswert.</translation>
    </message>
    <message>
        <source>Smart Parenting Ally</source>
        <translation>Kluger Helfer für Eltern</translation>
    </message>
    <message>
        <source>Tech-savvy parenting simplified. Game-changing app for easy, smart parenting.</source>
        <translation>Digitale Erziehung leicht gemacht. Eine App, die vieles einfacher macht.</translation>
    </message>
    <message>
        <source>Efficient Security</source>
        <translation>Effiziente Sicherheit</translation>
    </message>
    <message>
        <source>Efficiency redefined! Connect effortlessly and secure your digital world.</source>
        <translation>Effizienz neu gedacht! Mühelos verbinden und die digitale Welt absichern.</translation>
    </message>
    <message>
        <source>Top-Notch Protection</source>
        <translation>Erstklassiger Schutz</translation>
    </message>
    <message>
        <source>Top-notch parental control. Download for efficient protection and peace of mind.</source>
        <translation>Erstklassige Elternkontrolle. Laden für wirksamen Schutz und ein gutes Gefühl.</translation>
    </message>
    <message>
        <source>Digital Harmony</source>
        <translation>Digitale Harmonie</translation>
    </message>
    <message>
        <source>Harmony in a digital world. Connect effortlessly for a streamlined experience.</source>
        <translation>Harmonie in einer digitalen Welt. Mühelos verbinden, reibungslos nutzen.</translation>
    </message>
    <message>
        <source>Asian Safety Choice</source>
        <translation>Unsere Wahl für Sicherheit</translation>
    </message>
    <message>
        <source>Our go-to app for family safety. Download for a secure digital experience.</source>
        <translation>Unsere Lieblings-App für die Sicherheit der Familie. Laden und sicher digital unterwegs sein.</translation>
    </message>
    <message>
        <source>Simple &amp; Secure</source>
        <translation>Einfach &amp; sicher</translation>
    </message>
    <message>
        <source>Impressively simple. Download for effective and easy monitoring.</source>
        <translation>Beeindruckend einfach. Laden für wirksamen und leichten Überblick.</translation>
    </message>
    <message>
        <source>Guardian&apos;s Choice</source>
        <translation>Die Wahl der Beschützer</translation>
    </message>
    <message>
        <source>Be the guardian your loved ones deserve. Download for ultimate protection.</source>
        <translation>Beschütze deine Liebsten, wie sie es verdienen. Laden für besten Schutz.</translation>
    </message>
    <message>
        <source>Security Redefined</source>
        <translation>Sicherheit neu gedacht</translation>
    </message>
    <message>
        <source>Connect effortlessly for redefined digital security. Download now for ultimate protection.</source>
        <translation>Mühelos verbinden für digitale Sicherheit neuer Art. Jetzt laden für besten Schutz.</translation>
    </message>
    <message>
        <source>Digital Assurance</source>
        <translation>Digitale Gewissheit</translation>
    </message>
    <message>
        <source>Assure digital freedom for your family. Download for a secure online journey.</source>
        <translation>Digitale Freiheit für deine Familie. Laden und sicher online unterwegs sein.</translation>
    </message>
    <message>
        <source>Parental Ease</source>
        <translation>Leichter erziehen</translation>
    </message>
    <message>
        <source>Effortless digital parenting. Connect seamlessly for parental ease. Highly recommended.</source>
        <translation>Digitale Erziehung ohne Mühe. Einfach verbinden und entspannt bleiben. Sehr empfehlenswert.</translation>
    </message>
    <message>
        <source>User ID : %1</source>
        <translation>Benutzer-ID: %1</translation>
    </message>
    <message>
        <source>online, at a glance</source>
        <translation>online, auf einen Blick</translation>
    </message>
    <message>
        <source>Export sessions</source>
        <translation>Sitzungen exportieren</translation>
    </message>
    <message>
        <source>There are no sessions to export yet.</source>
        <translation>Es gibt noch keine Sitzungen zum Exportieren.</translation>
    </message>
    <message>
        <source>Export Sessions</source>
        <translation>Sitzungen exportieren</translation>
    </message>
    <message>
        <source>Save the sessions as a CSV file for a spreadsheet.</source>
        <translation>Speichere die Sitzungen als CSV-Datei für eine Tabellenkalkulation.</translation>
    </message>
    <message>
        <source>This Period</source>
        <translation>Dieser Zeitraum</translation>
    </message>
    <message>
        <source>All Sessions</source>
        <translation>Alle Sitzungen</translation>
    </message>
    <message>
        <source>all sessions</source>
        <translation>alle Sitzungen</translation>
    </message>
    <message>
        <source>Save Sessions</source>
        <translation>Sitzungen speichern</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>CSV-Dateien (*.csv)</translation>
    </message>
    <message>
        <source>Sessions Saved</source>
        <translation>Sitzungen gespeichert</translation>
    </message>
    <message>
        <source>Could not save the file.</source>
        <translation>Die Datei konnte nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>COPY</source>
        <translation>KOPIEREN</translation>
    </message>
    <message>
        <source>Enter code to link device</source>
        <translation>Code eingeben, um Gerät zu verknüpfen</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Account</source>
        <translation>Konto</translation>
    </message>
    <message>
        <source>Linked Devices</source>
        <translation>Verknüpfte Geräte</translation>
    </message>
    <message>
        <source>Privacy</source>
        <translation>Datenschutz</translation>
    </message>
    <message>
        <source>Chats</source>
        <translation>Chats</translation>
    </message>
    <message>
        <source>Link a device</source>
        <translation>Gerät hinzufügen</translation>
    </message>
    <message>
        <source>Link with phone number</source>
        <translation>Mit Telefonnummer verknüpfen</translation>
    </message>
    <message>
        <source>Enter code</source>
        <translation>Code eingeben</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Showing who is online</source>
        <translation>Zeigt, wer online ist</translation>
    </message>
    <message>
        <source>%1 Stats</source>
        <translation>%1 – Statistik</translation>
    </message>
    <message>
        <source>The keyring is locked, so the passcode cannot be read. Unlock the keyring and try again.</source>
        <translation>Der Schlüsselbund ist gesperrt, daher kann der Code nicht gelesen werden. Entsperre den Schlüsselbund und versuche es erneut.</translation>
    </message>
    <message>
        <source>The keyring is still locked. Unlock it and try again.</source>
        <translation>Der Schlüsselbund ist noch gesperrt. Entsperre ihn und versuche es erneut.</translation>
    </message>
    <message>
        <source>Try Again</source>
        <translation>Erneut versuchen</translation>
    </message>
    <message>
        <source>Turn Off the Lock</source>
        <translation>Sperre ausschalten</translation>
    </message>
    <message>
        <source>Your passcode is no longer stored on this computer. Confirm that you are this computer&apos;s owner to turn the lock off, then set a new passcode.</source>
        <translation>Dein Code ist auf diesem Computer nicht mehr gespeichert. Bestätige, dass du der Besitzer dieses Computers bist, um die Sperre auszuschalten, und lege dann einen neuen Code fest.</translation>
    </message>
    <message>
        <source>Your passcode is no longer stored on this computer. To turn the lock off, quit Quillmark and remove the line Passcode_On from %1 (see &quot;Locked out&quot; in the README).</source>
        <translation>Dein Code ist auf diesem Computer nicht mehr gespeichert. Um die Sperre auszuschalten, beende Quillmark und entferne die Zeile Passcode_On aus %1 (siehe „Locked out“ in der README).</translation>
    </message>
    <message>
        <source>the settings file</source>
        <translation>der Einstellungsdatei</translation>
    </message>
    <message>
        <source>Turn off the Quillmark lock</source>
        <translation>Die Quillmark-Sperre ausschalten</translation>
    </message>
    <message>
        <source>Quillmark tells you when your contacts come online.</source>
        <translation>Quillmark sagt dir, wann deine Kontakte online kommen.</translation>
    </message>
    <message>
        <source>Notifications are off: Quillmark cannot tell you when your contacts come online.</source>
        <translation>Benachrichtigungen sind aus: Quillmark kann dir nicht sagen, wann deine Kontakte online kommen.</translation>
    </message>
    <message>
        <source>Notifications are off</source>
        <translation>Benachrichtigungen sind aus</translation>
    </message>
    <message>
        <source>Quillmark cannot tell you when your contacts come online. You can allow notifications in Settings.</source>
        <translation>Quillmark kann dir nicht sagen, wann deine Kontakte online kommen. Du kannst Benachrichtigungen in den Einstellungen erlauben.</translation>
    </message>
    <message>
        <source>Not Now</source>
        <translation>Nicht jetzt</translation>
    </message>
    <message>
        <source>%1 is Online</source>
        <translation>%1 ist online</translation>
    </message>
    <message>
        <source>%1 is Offline</source>
        <translation>%1 ist offline</translation>
    </message>
    <message>
        <source>Support: %1</source>
        <translation>Support: %1</translation>
    </message>
    <message>
        <source>Thanks for your message! Our support team has received it and will answer here, usually within a day.</source>
        <translation>Danke für deine Nachricht! Unser Support-Team hat sie erhalten und antwortet hier, meist innerhalb eines Tages.</translation>
    </message>
    <message>
        <source>No sessions in this period</source>
        <translation>Keine Sitzungen in diesem Zeitraum</translation>
    </message>
    <message>
        <source>Not available: the system bus is not running.</source>
        <translation>Nicht verfügbar: Der Systembus läuft nicht.</translation>
    </message>
    <message>
        <source>Not available: no fingerprint reader was found.</source>
        <translation>Nicht verfügbar: Kein Fingerabdruckleser gefunden.</translation>
    </message>
    <message>
        <source>Not available: no finger is enrolled (fprintd-enroll).</source>
        <translation>Nicht verfügbar: Kein Finger eingerichtet (fprintd-enroll).</translation>
    </message>
    <message>
        <source>Not available on this computer.</source>
        <translation>Auf diesem Computer nicht verfügbar.</translation>
    </message>
    <message>
        <source>Timeline</source>
        <translation>Zeitleiste</translation>
    </message>
    <message>
        <source>Pattern</source>
        <translation>Muster</translation>
    </message>
    <message>
        <source>as of %1</source>
        <translation>Stand: %1</translation>
    </message>
    <message>
        <source>Its history on this device is deleted too.</source>
        <translation>Sein Verlauf auf diesem Gerät wird ebenfalls gelöscht.</translation>
    </message>
    <message>
        <source>Pointer at %1</source>
        <translation>Zeiger bei %1</translation>
    </message>
    <message>
        <source>%1 hours</source>
        <translation>%1 Stunden</translation>
    </message>
    <message>
        <source>%1: %2 logins, %3 online</source>
        <translation>%1: %2 Anmeldungen, %3 online</translation>
    </message>
    <message>
        <source>%1: %2 to %3, %4</source>
        <translation>%1: %2 bis %3, %4</translation>
    </message>
    <message>
        <source>now</source>
        <translation>jetzt</translation>
    </message>
    <message>
        <source>Previous day</source>
        <translation>Vorheriger Tag</translation>
    </message>
    <message>
        <source>Next day</source>
        <translation>Nächster Tag</translation>
    </message>
    <message>
        <source>Sessions of the day</source>
        <translation>Sitzungen des Tages</translation>
    </message>
    <message>
        <source>No contacts to show yet.</source>
        <translation>Noch keine Kontakte zum Anzeigen.</translation>
    </message>
    <message>
        <source>The history could not be opened.</source>
        <translation>Der Verlauf konnte nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>%1 min</source>
        <translation>%1 Min.</translation>
    </message>
    <message>
        <source>%1: %2; most at %3 (%4)</source>
        <translation>%1: %2; am meisten um %3 (%4)</translation>
    </message>
    <message>
        <source>%1: not online</source>
        <translation>%1: nicht online</translation>
    </message>
    <message>
        <source>Weekly pattern</source>
        <translation>Wochenmuster</translation>
    </message>
    <message>
        <source>per hour, last 4 weeks</source>
        <translation>pro Stunde, letzte 4 Wochen</translation>
    </message>
</context>
</TS>
