<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>Tr</name>
    <message>
        <source>“Quillmark” Would Like to Send You Notifications</source>
        <translation>«Quillmark» desea enviarle notificaciones</translation>
    </message>
    <message>
        <source>Notifications may include alerts, sounds and icon badges.</source>
        <translation>Pueden incluir avisos, sonidos y contadores.</translation>
    </message>
    <message>
        <source>Don&apos;t Allow</source>
        <translation>No permitir</translation>
    </message>
    <message>
        <source>Allow</source>
        <translation>Permitir</translation>
    </message>
    <message>
        <source>Please check network connection.</source>
        <translation>Compruebe la conexión de red.</translation>
    </message>
    <message>
        <source>SUN</source>
        <translation>DOM</translation>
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
        <translation>MIÉ</translation>
    </message>
    <message>
        <source>THU</source>
        <translation>JUE</translation>
    </message>
    <message>
        <source>FRI</source>
        <translation>VIE</translation>
    </message>
    <message>
        <source>SAT</source>
        <translation>SÁB</translation>
    </message>
    <message>
        <source>Hours</source>
        <translation>Horas</translation>
    </message>
    <message>
        <source>Days</source>
        <translation>Días</translation>
    </message>
    <message>
        <source>No Log Found</source>
        <translation>No hay registros</translation>
    </message>
    <message>
        <source>Log Will Be Available After process complete and after Contact Come Online</source>
        <translation>El registro estará disponible cuando termine el proceso y el contacto se haya conectado</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Country Code</source>
        <translation>Prefijo del país</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Search country</source>
        <translation>Buscar país</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Listo</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Hour</source>
        <translation>Hora</translation>
    </message>
    <message>
        <source>Minute</source>
        <translation>Minuto</translation>
    </message>
    <message>
        <source>Copy Link</source>
        <translation>Copiar enlace</translation>
    </message>
    <message>
        <source>Open in Browser</source>
        <translation>Abrir en el navegador</translation>
    </message>
    <message>
        <source>Send by Email</source>
        <translation>Enviar por correo</translation>
    </message>
    <message>
        <source>Please Setup Mail configuration in your device to send Mail.</source>
        <translation>Configure un programa de correo en su equipo para enviar correos.</translation>
    </message>
    <message>
        <source>Link copied.</source>
        <translation>Enlace copiado.</translation>
    </message>
    <message>
        <source>Copy Address</source>
        <translation>Copiar la dirección</translation>
    </message>
    <message>
        <source>Address copied.</source>
        <translation>Dirección copiada.</translation>
    </message>
    <message>
        <source>No browser could open the page.</source>
        <translation>Ningún navegador pudo abrir la página.</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copiar</translation>
    </message>
    <message>
        <source>Notification Successfully Changed</source>
        <translation>Notificación cambiada</translation>
    </message>
    <message>
        <source>you are in cooling mode will be able to add new contact after</source>
        <translation>Periodo de espera: podrá añadir un nuevo contacto en</translation>
    </message>
    <message>
        <source>Want to delete this Number.</source>
        <translation>¿Eliminar este número?</translation>
    </message>
    <message>
        <source>Once deleted you can add a new number after 1 hour!</source>
        <translation>Tras eliminarlo, podrá añadir un número nuevo en 1 hora.</translation>
    </message>
    <message>
        <source>Welcome</source>
        <translation>Bienvenido</translation>
    </message>
    <message>
        <source>Detailed Log</source>
        <translation>Registro detallado</translation>
    </message>
    <message>
        <source>In Out Check</source>
        <translation>Estado en línea</translation>
    </message>
    <message>
        <source>InstaAlert</source>
        <translation>Aviso al instante</translation>
    </message>
    <message>
        <source>Track Ferrowen Easily</source>
        <translation>Siga Ferrowen fácilmente</translation>
    </message>
    <message>
        <source>Easy to understand stats and information with Timeline</source>
        <translation>Estadísticas e información claras con cronología</translation>
    </message>
    <message>
        <source>Care your friend and family with Status Check Automatically</source>
        <translation>Cuide de sus amigos y familia con un control automático del estado</translation>
    </message>
    <message>
        <source>Kindly Give Permission So We can send instant notification</source>
        <translation>Conceda el permiso para que podamos enviarle avisos al instante</translation>
    </message>
    <message>
        <source>Loading</source>
        <translation>Cargando</translation>
    </message>
    <message>
        <source>Please Connect Zezuvor</source>
        <translation>Conecte Zezuvor</translation>
    </message>
    <message>
        <source>Scan QR and Connect with Whatsapp After that Tracking will start.</source>
        <translation>Escanee el QR y conecte WhatsApp; después empezará el seguimiento.</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Conectar</translation>
    </message>
    <message>
        <source>1. Tap &quot;Connect Now&quot; and link your WhatsApp account: scan the QR code or enter the pairing code.
2. Tap &quot;Add&quot; and enter the name and number of a contact, up to three. The contact receives a one-time code: ask for it and type it in.
3. Wait for the first sessions. The first log can take a few hours and needs your contact to come online and go offline a few times.
4. Tap a contact to see its daily, weekly and monthly reports.
5. The bell on a contact switches its notifications on and off.</source>
        <translation>1. Toque «Conectar ahora» y vincule su cuenta de WhatsApp: escanee el código QR o introduzca el código de vinculación.
2. Toque «Añadir» e introduzca el nombre y el número de un contacto, hasta tres. El contacto recibe un código de un solo uso: pídaselo e introdúzcalo.
3. Espere las primeras sesiones. El primer registro puede tardar unas horas y requiere que su contacto se conecte y desconecte varias veces.
4. Toque un contacto para ver sus informes diarios, semanales y mensuales.
5. La campana de un contacto activa y desactiva sus notificaciones.</translation>
    </message>
    <message>
        <source>How To Use</source>
        <translation>Cómo se usa</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Inicio</translation>
    </message>
    <message>
        <source>Connection Established</source>
        <translation>Conexión establecida</translation>
    </message>
    <message>
        <source>Add Number to Get Started</source>
        <translation>Añada un número para empezar</translation>
    </message>
    <message>
        <source>Add upto 3 members</source>
        <translation>Añada hasta 3 contactos</translation>
    </message>
    <message>
        <source>Under Maintanence</source>
        <translation>En mantenimiento</translation>
    </message>
    <message>
        <source>Keep patience we will get back as soon as possible</source>
        <translation>Tenga paciencia, volveremos lo antes posible</translation>
    </message>
    <message>
        <source>Connect &amp; Scan QR</source>
        <translation>Conecte y escanee el QR</translation>
    </message>
    <message>
        <source>- Require to connect YOUR WhatsApp account to get started. - It&apos;s safe to do</source>
        <translation>- Para empezar, debe conectar SU cuenta de WhatsApp. - Es seguro</translation>
    </message>
    <message>
        <source>Quick Help</source>
        <translation>Ayuda rápida</translation>
    </message>
    <message>
        <source>First Scan &amp; connect then Add contact to get started and follow abbreviations terms indicate the required steps.</source>
        <translation>Primero escanee y conecte; después añada un contacto. Los puntos siguientes indican los pasos necesarios.</translation>
    </message>
    <message>
        <source>* Connect &amp; Scan QR</source>
        <translation>* Conecte y escanee el QR</translation>
    </message>
    <message>
        <source>It&apos;s necessary to Connect &amp; scan QR. please click on &apos;Connect Now&apos;.</source>
        <translation>Debe conectar y escanear el QR. Toque «Conectar ahora».</translation>
    </message>
    <message>
        <source>* Communicate &amp; Wait for process</source>
        <translation>* Comuníquese y espere el proceso</translation>
    </message>
    <message>
        <source>Make communication with your contact both side communication to be made. Process may take few HOURS to start. </source>
        <translation>Escríbanse mutuamente con su contacto. El proceso puede tardar unas HORAS en empezar. </translation>
    </message>
    <message>
        <source>* Waiting to be Online</source>
        <translation>* Esperando a que esté en línea</translation>
    </message>
    <message>
        <source>It&apos;s required to wait till your contact will online/Offline a few times. Here just wait and watch.</source>
        <translation>Espere a que su contacto se conecte y desconecte varias veces. Aquí solo tiene que esperar.</translation>
    </message>
    <message>
        <source>Authorization Required</source>
        <translation>Autorización necesaria</translation>
    </message>
    <message>
        <source>Social Media Detox</source>
        <translation>Desconexión digital</translation>
    </message>
    <message>
        <source>Live Support</source>
        <translation>Chat de soporte</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Añadir</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Reintentar</translation>
    </message>
    <message>
        <source>Connect Now</source>
        <translation>Conectar ahora</translation>
    </message>
    <message>
        <source>Guide</source>
        <translation>Guía</translation>
    </message>
    <message>
        <source>FAQ</source>
        <translation>FAQ</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>Menú</translation>
    </message>
    <message>
        <source>Unread messages</source>
        <translation>Mensajes no leídos</translation>
    </message>
    <message>
        <source>Contacts</source>
        <translation>Contactos</translation>
    </message>
    <message>
        <source>Maximum 3 contact can be added</source>
        <translation>Puede añadir como máximo 3 contactos</translation>
    </message>
    <message>
        <source>initializing... please wait a moment</source>
        <translation>Iniciando… espere un momento</translation>
    </message>
    <message>
        <source>Are You Sure?</source>
        <translation>¿Está seguro?</translation>
    </message>
    <message>
        <source>Set Notification ON</source>
        <translation>Notificación SÍ</translation>
    </message>
    <message>
        <source>Set Notification OFF</source>
        <translation>Notificación NO</translation>
    </message>
    <message>
        <source>New Version Available.</source>
        <translation>Nueva versión disponible.</translation>
    </message>
    <message>
        <source>Please Update App.</source>
        <translation>Actualice la app.</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Actualizar</translation>
    </message>
    <message>
        <source>Please Enable Background Refresh Or Enable Notification</source>
        <translation>Active la actualización en segundo plano o las notificaciones</translation>
    </message>
    <message>
        <source>it&apos;s necessary</source>
        <translation>Es necesario</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Continuar</translation>
    </message>
    <message>
        <source>Skip</source>
        <translation>Omitir</translation>
    </message>
    <message>
        <source>Get Started!</source>
        <translation>¡Empezar!</translation>
    </message>
    <message>
        <source>something went wrong from server please try after sometime!</source>
        <translation>Algo ha fallado en el servidor. Inténtelo de nuevo más tarde.</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Verify</source>
        <translation>Verificar</translation>
    </message>
    <message>
        <source>Resend OTP</source>
        <translation>Reenviar código</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>Número</translation>
    </message>
    <message>
        <source>Country</source>
        <translation>País</translation>
    </message>
    <message>
        <source>i.e. write only mobile number without country code &apos;XXXXXXX789&apos;</source>
        <translation>Escriba solo el móvil sin prefijo, p. ej. &apos;XXXXXXX789&apos;</translation>
    </message>
    <message>
        <source>Enter OTP</source>
        <translation>Introduzca el código</translation>
    </message>
    <message>
        <source>The OTP code has been sent, a number will be added and Tracking will start If the user agree and share the code with you.</source>
        <translation>Se ha enviado el código. El número se añadirá y empezará el seguimiento si la persona acepta y le comparte el código.</translation>
    </message>
    <message>
        <source>Note : Wait for up to 5 minutes for OTP, if not received thne tap on &apos;Resend OTP&apos;.</source>
        <translation>Nota: espere hasta 5 minutos el código; si no llega, toque «Reenviar código».</translation>
    </message>
    <message>
        <source>Incorrect OTP!</source>
        <translation>¡Código incorrecto!</translation>
    </message>
    <message>
        <source>Enter Name</source>
        <translation>Introduzca un nombre</translation>
    </message>
    <message>
        <source>name should be more than 1 character</source>
        <translation>El nombre debe tener más de 1 carácter</translation>
    </message>
    <message>
        <source>Alert!</source>
        <translation>¡Aviso!</translation>
    </message>
    <message>
        <source>Enter Valid Number</source>
        <translation>Introduzca un número válido</translation>
    </message>
    <message>
        <source>Can&apos;t use your own number!</source>
        <translation>¡No puede usar su propio número!</translation>
    </message>
    <message>
        <source>Because This number is used for Scan QR</source>
        <translation>Este número está vinculado al código QR</translation>
    </message>
    <message>
        <source>After adding New Number Please chat with it in whatsapp.</source>
        <translation>Tras añadir el número, escríbale por WhatsApp.</translation>
    </message>
    <message>
        <source>Enter verification code</source>
        <translation>Introduzca el código de verificación</translation>
    </message>
    <message>
        <source>After adding New Number kindly wait for a few hours to start tracking!</source>
        <translation>Tras añadir el número, el seguimiento tarda unas horas en empezar.</translation>
    </message>
    <message>
        <source>Contact Added</source>
        <translation>Contacto añadido</translation>
    </message>
    <message>
        <source>On</source>
        <translation>Activado</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Desactivado</translation>
    </message>
    <message>
        <source>Logs</source>
        <translation>Registro</translation>
    </message>
    <message>
        <source>Notification</source>
        <translation>Notificación</translation>
    </message>
    <message>
        <source>Last Seen</source>
        <translation>Última conexión</translation>
    </message>
    <message>
        <source>Minutes</source>
        <translation>Minutos</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Conexiones</translation>
    </message>
    <message>
        <source>Online Time</source>
        <translation>Tiempo en línea</translation>
    </message>
    <message>
        <source>In Out Time</source>
        <translation>Entradas y salidas</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Online</source>
        <translation>En línea</translation>
    </message>
    <message>
        <source>Offline</source>
        <translation>Inactivo</translation>
    </message>
    <message>
        <source>Total Time</source>
        <translation>Tiempo total</translation>
    </message>
    <message>
        <source>Change Contact Name</source>
        <translation>Cambiar nombre del contacto</translation>
    </message>
    <message>
        <source>Set Notification</source>
        <translation>Configurar notificación</translation>
    </message>
    <message>
        <source>Write new name</source>
        <translation>Escriba el nuevo nombre</translation>
    </message>
    <message>
        <source>Today&apos;s</source>
        <translation>Hoy</translation>
    </message>
    <message>
        <source>Weekly</source>
        <translation>Semanal</translation>
    </message>
    <message>
        <source>Monthly</source>
        <translation>Mensual</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Atrás</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Editar</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>Previous period</source>
        <translation>Periodo anterior</translation>
    </message>
    <message>
        <source>Next period</source>
        <translation>Periodo siguiente</translation>
    </message>
    <message>
        <source>Activity chart</source>
        <translation>Gráfico de actividad</translation>
    </message>
    <message>
        <source>Sessions</source>
        <translation>Sesiones</translation>
    </message>
    <message>
        <source>Enter Contact Name</source>
        <translation>Introduzca el nombre del contacto</translation>
    </message>
    <message>
        <source>ON</source>
        <translation>SÍ</translation>
    </message>
    <message>
        <source>OFF</source>
        <translation>NO</translation>
    </message>
    <message>
        <source>Delete Contact</source>
        <translation>Eliminar contacto</translation>
    </message>
    <message>
        <source>Phone</source>
        <translation>Teléfono</translation>
    </message>
    <message>
        <source>Notifications</source>
        <translation>Notificaciones</translation>
    </message>
    <message>
        <source>Contact</source>
        <translation>Contacto</translation>
    </message>
    <message>
        <source>Communicate &amp; Wait for process</source>
        <translation>Comuníquese y espere el proceso</translation>
    </message>
    <message>
        <source>Waiting to be Online</source>
        <translation>Esperando a que esté en línea</translation>
    </message>
    <message>
        <source>Authorize</source>
        <translation>Vincular</translation>
    </message>
    <message>
        <source>Please select one of the two available options.</source>
        <translation>Elija una de las dos opciones.</translation>
    </message>
    <message>
        <source>OR</source>
        <translation>O</translation>
    </message>
    <message>
        <source>With Phone Number</source>
        <translation>Con número de teléfono</translation>
    </message>
    <message>
        <source>With QR Code</source>
        <translation>Con código QR</translation>
    </message>
    <message>
        <source>Zezuvor Successfully Connected</source>
        <translation>Zezuvor conectado</translation>
    </message>
    <message>
        <source>Got Error</source>
        <translation>Se produjo un error</translation>
    </message>
    <message>
        <source>Please Try after sometime.</source>
        <translation>Inténtelo de nuevo más tarde.</translation>
    </message>
    <message>
        <source>Open WhatsApp and Follow Steps</source>
        <translation>Abra WhatsApp y siga los pasos</translation>
    </message>
    <message>
        <source>1. Copy the code provided.</source>
        <translation>1. Copie el código indicado.</translation>
    </message>
    <message>
        <source>2. When you get a Whatsapp link notification. tap it, confirm, and enter the code.</source>
        <translation>2. Cuando reciba una notificación de WhatsApp para vincular, tóquela, confirme e introduzca el código.</translation>
    </message>
    <message>
        <source>Alternatively, go to WhatsApp &gt; Settings &gt; Linked Devices &gt; Link Device. Choose Link with phone number and enter the code.</source>
        <translation>O bien, vaya a WhatsApp &gt; Ajustes &gt; Dispositivos vinculados &gt; Vincular un dispositivo, elija «Vincular con el número de teléfono» e introduzca el código.</translation>
    </message>
    <message>
        <source>COPY CODE</source>
        <translation>COPIAR CÓDIGO</translation>
    </message>
    <message>
        <source>Authorization Code</source>
        <translation>Código de vinculación</translation>
    </message>
    <message>
        <source>Page</source>
        <translation>Página</translation>
    </message>
    <message>
        <source>Code copied</source>
        <translation>Código copiado</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Siguiente</translation>
    </message>
    <message>
        <source>YOUR Whatsapp Number</source>
        <translation>SU número de WhatsApp</translation>
    </message>
    <message>
        <source>i.e.  write only your number &apos;XXXXXXX789&apos;</source>
        <translation>Escriba solo su número, p. ej. &apos;XXXXXXX789&apos;</translation>
    </message>
    <message>
        <source>Your Number</source>
        <translation>Su número</translation>
    </message>
    <message>
        <source>Page %1 of %2</source>
        <translation>Página %1 de %2</translation>
    </message>
    <message>
        <source>QR</source>
        <translation>QR</translation>
    </message>
    <message>
        <source>Connection Status</source>
        <translation>Estado de la conexión</translation>
    </message>
    <message>
        <source>1. Share code to Laptop/Tablet/PC/Phone 2. Scan from YOUR Whatsapp&gt;Settings&gt;Linked Device Note: It requires a second device(laptop/pc/phone) so you can easily scan from your phone</source>
        <translation>1. Comparta el código con un portátil/tableta/PC/teléfono 2. Escanéelo desde SU WhatsApp&gt;Ajustes&gt;Dispositivos vinculados. Nota: necesita un segundo dispositivo (portátil/PC/teléfono) para escanear con su teléfono</translation>
    </message>
    <message>
        <source>QR Code is Created</source>
        <translation>Código QR creado</translation>
    </message>
    <message>
        <source>Share QR Code</source>
        <translation>Compartir código QR</translation>
    </message>
    <message>
        <source>Help for Scan?</source>
        <translation>¿Ayuda para escanear?</translation>
    </message>
    <message>
        <source>Please Wait..</source>
        <translation>Espere…</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Change Passcode</source>
        <translation>Cambiar código</translation>
    </message>
    <message>
        <source>Old Passcode</source>
        <translation>Código anterior</translation>
    </message>
    <message>
        <source>New Passcode</source>
        <translation>Código nuevo</translation>
    </message>
    <message>
        <source>Repeat New Passcode</source>
        <translation>Repita el código nuevo</translation>
    </message>
    <message>
        <source>Security Question</source>
        <translation>Pregunta de seguridad</translation>
    </message>
    <message>
        <source>Answer</source>
        <translation>Respuesta</translation>
    </message>
    <message>
        <source>Passcode Changed Successfully</source>
        <translation>Código cambiado</translation>
    </message>
    <message>
        <source>Forgot Passcode</source>
        <translation>Olvidé el código</translation>
    </message>
    <message>
        <source>Choose Question</source>
        <translation>Elegir pregunta</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>Mostrar</translation>
    </message>
    <message>
        <source>Question and Answer not match</source>
        <translation>La pregunta y la respuesta no coinciden</translation>
    </message>
    <message>
        <source>Your Passcode is</source>
        <translation>Su código es</translation>
    </message>
    <message>
        <source>Locked</source>
        <translation>Bloqueado</translation>
    </message>
    <message>
        <source>Passcode</source>
        <translation>Código de acceso</translation>
    </message>
    <message>
        <source>Enter Your Passcode</source>
        <translation>Introduzca su código</translation>
    </message>
    <message>
        <source>Forgot Passcode?</source>
        <translation>¿Olvidó el código?</translation>
    </message>
    <message>
        <source>Face ID</source>
        <translation>Huella digital</translation>
    </message>
    <message>
        <source>Identify yourself!</source>
        <translation>¡Identifíquese!</translation>
    </message>
    <message>
        <source>Enter Passcode</source>
        <translation>Introduzca el código</translation>
    </message>
    <message>
        <source>Passcode not found. Please Set Passcode first.</source>
        <translation>No hay código. Establezca primero un código.</translation>
    </message>
    <message>
        <source>Wrong Passcode</source>
        <translation>Código incorrecto</translation>
    </message>
    <message>
        <source>What was the name of your elementary/primary school?</source>
        <translation>¿Cómo se llamaba su escuela primaria?</translation>
    </message>
    <message>
        <source>What is your pet’s name?</source>
        <translation>¿Cómo se llama su mascota?</translation>
    </message>
    <message>
        <source>What is the name of your favorite childhood friend?</source>
        <translation>¿Cómo se llama su mejor amigo de la infancia?</translation>
    </message>
    <message>
        <source>In what city or town did your mother and father meet?</source>
        <translation>¿En qué ciudad se conocieron sus padres?</translation>
    </message>
    <message>
        <source>What is your favorite team?</source>
        <translation>¿Cuál es su equipo favorito?</translation>
    </message>
    <message>
        <source>Re - Enter Your Passcode</source>
        <translation>Vuelva a introducir su código</translation>
    </message>
    <message>
        <source>Enter Answer</source>
        <translation>Introduzca la respuesta</translation>
    </message>
    <message>
        <source>Passcode and Re - Enter Passcode Not Matched.</source>
        <translation>Los códigos no coinciden.</translation>
    </message>
    <message>
        <source>Enter Old Passcode</source>
        <translation>Introduzca el código anterior</translation>
    </message>
    <message>
        <source>Your Old Passcode is incorrect</source>
        <translation>El código anterior es incorrecto</translation>
    </message>
    <message>
        <source>Enter New Passcode</source>
        <translation>Introduzca el código nuevo</translation>
    </message>
    <message>
        <source>Re - Enter Your New Passcode</source>
        <translation>Vuelva a introducir el código nuevo</translation>
    </message>
    <message>
        <source>Set Passcode</source>
        <translation>Establecer código</translation>
    </message>
    <message>
        <source>Repeat Passcode</source>
        <translation>Repita el código</translation>
    </message>
    <message>
        <source>Passcode Set Successfully</source>
        <translation>Código establecido</translation>
    </message>
    <message>
        <source>Setting</source>
        <translation>Ajustes</translation>
    </message>
    <message>
        <source>Enter Passcode to turn it Off</source>
        <translation>Introduzca el código para desactivarlo</translation>
    </message>
    <message>
        <source>Please First Set Passcode</source>
        <translation>Establezca primero un código</translation>
    </message>
    <message>
        <source>Face ID not set in Device.</source>
        <translation>Este equipo no tiene huella digital configurada.</translation>
    </message>
    <message>
        <source>Log in with Face ID</source>
        <translation>Desbloquear con huella</translation>
    </message>
    <message>
        <source>Day</source>
        <translation>día</translation>
    </message>
    <message>
        <source>Week</source>
        <translation>semana</translation>
    </message>
    <message>
        <source>Month</source>
        <translation>mes</translation>
    </message>
    <message>
        <source>1 hour</source>
        <translation>1 hora</translation>
    </message>
    <message>
        <source>2 hour</source>
        <translation>2 horas</translation>
    </message>
    <message>
        <source>3 hour</source>
        <translation>3 horas</translation>
    </message>
    <message>
        <source>4 hour</source>
        <translation>4 horas</translation>
    </message>
    <message>
        <source>5 hour</source>
        <translation>5 horas</translation>
    </message>
    <message>
        <source>6 hour</source>
        <translation>6 horas</translation>
    </message>
    <message>
        <source>7 hour</source>
        <translation>7 horas</translation>
    </message>
    <message>
        <source>8 hour</source>
        <translation>8 horas</translation>
    </message>
    <message>
        <source>9 hour</source>
        <translation>9 horas</translation>
    </message>
    <message>
        <source>10 hour</source>
        <translation>10 horas</translation>
    </message>
    <message>
        <source>11 hour</source>
        <translation>11 horas</translation>
    </message>
    <message>
        <source>12 hour</source>
        <translation>12 horas</translation>
    </message>
    <message>
        <source>Your detox time start at -- and it&apos;ll on for -- . if you want to change kindly set again and save it.</source>
        <translation>Su desconexión empieza a las -- y dura -- . Para cambiarla, vuelva a configurarla y guárdela.</translation>
    </message>
    <message>
        <source>Your detox time start at</source>
        <translation>Su desconexión empieza a las</translation>
    </message>
    <message>
        <source>and it&apos;ll on for</source>
        <translation>y dura</translation>
    </message>
    <message>
        <source>every</source>
        <translation>cada</translation>
    </message>
    <message>
        <source>if you want to change kindly set again and save it.</source>
        <translation>Para cambiarla, vuelva a configurarla y guárdela.</translation>
    </message>
    <message>
        <source>Time For Social Media Detox</source>
        <translation>Hora de desconectar de las redes</translation>
    </message>
    <message>
        <source>Your detox time start please do not open any social media account for</source>
        <translation>Empieza su desconexión: no abra ninguna red social durante</translation>
    </message>
    <message>
        <source>Social media detox reminder will help to reduce your usage and help you to be more productive.</source>
        <translation>El recordatorio de desconexión le ayuda a usar menos las redes sociales y a ser más productivo.</translation>
    </message>
    <message>
        <source>Current Status</source>
        <translation>Estado actual</translation>
    </message>
    <message>
        <source>Start Time</source>
        <translation>Hora de inicio</translation>
    </message>
    <message>
        <source>Interval</source>
        <translation>Intervalo</translation>
    </message>
    <message>
        <source>Detox Duration</source>
        <translation>Duración</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Hora</translation>
    </message>
    <message>
        <source>Reminders arrive only while Quillmark is running: this computer has no systemd user session to deliver them when it is closed.</source>
        <translation>Los recordatorios solo llegan mientras Quillmark está abierto: este equipo no tiene una sesión de usuario de systemd que los entregue cuando está cerrado.</translation>
    </message>
    <message>
        <source>Please Enable Local notification From setting!!</source>
        <translation>¡Active las notificaciones en los ajustes!</translation>
    </message>
    <message>
        <source>Please fill detail and set Social Media Detox Reminder.</source>
        <translation>Rellene los datos y configure el recordatorio de desconexión.</translation>
    </message>
    <message>
        <source>Social Media Detox Reminder Removed Successfully.</source>
        <translation>Recordatorio de desconexión eliminado.</translation>
    </message>
    <message>
        <source>Kindly Turn on the Switch in order to set Reminder</source>
        <translation>Active primero el interruptor para configurar el recordatorio</translation>
    </message>
    <message>
        <source>Please select start time!!</source>
        <translation>¡Elija una hora de inicio!</translation>
    </message>
    <message>
        <source>Please select interval!!</source>
        <translation>¡Elija un intervalo!</translation>
    </message>
    <message>
        <source>Please select detox duration!!</source>
        <translation>¡Elija una duración!</translation>
    </message>
    <message>
        <source>The Social Media Detox Reminder could not be set. Please try again.</source>
        <translation>No se pudo programar el recordatorio de desintoxicación de redes sociales. Inténtalo de nuevo.</translation>
    </message>
    <message>
        <source>Social Media Detox Reminder Set Successfully.</source>
        <translation>Recordatorio de desconexión configurado.</translation>
    </message>
    <message>
        <source>Write your message/issue here.</source>
        <translation>Escriba aquí su mensaje o consulta.</translation>
    </message>
    <message>
        <source>Share with Friend</source>
        <translation>Compartir con amigos</translation>
    </message>
    <message>
        <source>Rate Us</source>
        <translation>Valórenos</translation>
    </message>
    <message>
        <source>Are you enjoying App?</source>
        <translation>¿Le gusta la app?</translation>
    </message>
    <message>
        <source>Your feedback will help us to improve.</source>
        <translation>Su opinión nos ayuda a mejorar.</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Sí</translation>
    </message>
    <message>
        <source>Yes, I enjoy it</source>
        <translation>Sí, me gusta</translation>
    </message>
    <message>
        <source>No</source>
        <translation>No</translation>
    </message>
    <message>
        <source>No, I do not enjoy it</source>
        <translation>No, no me gusta</translation>
    </message>
    <message>
        <source>Any issue write us</source>
        <translation>¿Algún problema? Escríbanos</translation>
    </message>
    <message>
        <source>Later</source>
        <translation>Más tarde</translation>
    </message>
    <message>
        <source>Selected</source>
        <translation>Seleccionado</translation>
    </message>
    <message>
        <source>Support</source>
        <translation>Soporte</translation>
    </message>
    <message>
        <source>More Apps</source>
        <translation>Más apps</translation>
    </message>
    <message>
        <source>Privacy Policy</source>
        <translation>Política de privacidad</translation>
    </message>
    <message>
        <source>Terms of Usage</source>
        <translation>Condiciones de uso</translation>
    </message>
    <message>
        <source>Like us on Apple</source>
        <translation>Apóyenos en la tienda</translation>
    </message>
    <message>
        <source>Developed by Dunmarrow</source>
        <translation>Desarrollado por Dunmarrow</translation>
    </message>
    <message>
        <source>You</source>
        <translation>Usted</translation>
    </message>
    <message>
        <source>Ask us anything. We usually answer within a day.</source>
        <translation>Pregúntenos lo que quiera. Solemos responder en un día.</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>Enviar</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Mensaje</translation>
    </message>
    <message>
        <source>Write a message</source>
        <translation>Escriba un mensaje</translation>
    </message>
    <message>
        <source>Conversation</source>
        <translation>Conversación</translation>
    </message>
    <message>
        <source>Your message could not be sent. Please try again.</source>
        <translation>No se pudo enviar su mensaje. Inténtelo de nuevo.</translation>
    </message>
    <message>
        <source>This page cannot be shown here.</source>
        <translation>Esta página no se puede mostrar aquí.</translation>
    </message>
    <message>
        <source>Hi! How long does the first report take?</source>
        <translation>¡Hola! ¿Cuánto tarda el primer informe?</translation>
    </message>
    <message>
        <source>Effortless Security</source>
        <translation>Seguridad sin esfuerzo</translation>
    </message>
    <message>
        <source>Connect seamlessly from the Home Screen for worry-free digital parenting. Highly recommended!</source>
        <translation>Conecte sin complicaciones desde la pantalla de inicio para una crianza digital tranquila. ¡Muy recomendable!</translation>
    </message>
    <message>
        <source>Family Guardian</source>
        <translation>Protección familiar</translation>
    </message>
    <message>
        <source>Ensure digital safety effortlessly. Download now for essential family protection.</source>
        <translation>Seguridad digital sin esfuerzo. Descárguela ya para proteger a su familia.</translation>
    </message>
    <message>
        <source>Peaceful Parenting</source>
        <translation>Crianza tranquila</translation>
    </message>
    <message>
        <source>Achieve parental peace of mind with efficient digital safety. Download now for a secure online experience.</source>
        <translation>Tranquilidad para padres con una seguridad digital eficaz. Descárguela para una experiencia en línea segura.</translation>
    </message>
    <message>
        <source>Intuitive Control</source>
        <translation>Control intuitivo</translation>
    </message>
    <message>
        <source>Magic made user-friendly! Easily connect and take control. Highly recommended.</source>
        <translation>¡Magia fácil de usar! Conecte y tome el control. Muy recomendable.</translation>
    </message>
    <message>
        <source>Smart Parenting Ally</source>
        <translation>Aliado para padres</translation>
    </message>
    <message>
        <source>Tech-savvy parenting simplified. Game-changing app for easy, smart parenting.</source>
        <translation>La crianza digital, más sencilla. Una app que lo cambia todo.</translation>
    </message>
    <message>
        <source>Efficient Security</source>
        <translation>Seguridad eficiente</translation>
    </message>
    <message>
        <source>Efficiency redefined! Connect effortlessly and secure your digital world.</source>
        <translation>¡La eficiencia redefinida! Conecte sin esfuerzo y proteja su mundo digital.</translation>
    </message>
    <message>
        <source>Top-Notch Protection</source>
        <translation>Protección de primera</translation>
    </message>
    <message>
        <source>Top-notch parental control. Download for efficient protection and peace of mind.</source>
        <translation>Control parental de primera. Descárguela para una protección eficaz y tranquilidad.</translation>
    </message>
    <message>
        <source>Digital Harmony</source>
        <translation>Armonía digital</translation>
    </message>
    <message>
        <source>Harmony in a digital world. Connect effortlessly for a streamlined experience.</source>
        <translation>Armonía en un mundo digital. Conecte sin esfuerzo para una experiencia fluida.</translation>
    </message>
    <message>
        <source>Asian Safety Choice</source>
        <translation>Nuestra elección segura</translation>
    </message>
    <message>
        <source>Our go-to app for family safety. Download for a secure digital experience.</source>
        <translation>Nuestra app de confianza para la seguridad familiar. Descárguela para una experiencia digital segura.</translation>
    </message>
    <message>
        <source>Simple &amp; Secure</source>
        <translation>Sencilla y segura</translation>
    </message>
    <message>
        <source>Impressively simple. Download for effective and easy monitoring.</source>
        <translation>Impresionantemente sencilla. Descárguela para un seguimiento eficaz y fácil.</translation>
    </message>
    <message>
        <source>Guardian&apos;s Choice</source>
        <translation>La elección de los protectores</translation>
    </message>
    <message>
        <source>Be the guardian your loved ones deserve. Download for ultimate protection.</source>
        <translation>Proteja a los suyos como se merecen. Descárguela para la máxima protección.</translation>
    </message>
    <message>
        <source>Security Redefined</source>
        <translation>Seguridad redefinida</translation>
    </message>
    <message>
        <source>Connect effortlessly for redefined digital security. Download now for ultimate protection.</source>
        <translation>Conecte sin esfuerzo para una seguridad digital renovada. Descárguela ya para la máxima protección.</translation>
    </message>
    <message>
        <source>Digital Assurance</source>
        <translation>Tranquilidad digital</translation>
    </message>
    <message>
        <source>Assure digital freedom for your family. Download for a secure online journey.</source>
        <translation>Garantice la libertad digital de su familia. Descárguela para navegar con seguridad.</translation>
    </message>
    <message>
        <source>Parental Ease</source>
        <translation>Crianza fácil</translation>
    </message>
    <message>
        <source>Effortless digital parenting. Connect seamlessly for parental ease. Highly recommended.</source>
        <translation>Crianza digital sin esfuerzo. Conecte fácilmente y despreocúpese. Muy recomendable.</translation>
    </message>
    <message>
        <source>User ID : %1</source>
        <translation>ID de usuario: %1</translation>
    </message>
    <message>
        <source>online, at a glance</source>
        <translation>en línea, de un vistazo</translation>
    </message>
    <message>
        <source>Export sessions</source>
        <translation>Exportar sesiones</translation>
    </message>
    <message>
        <source>There are no sessions to export yet.</source>
        <translation>Todavía no hay sesiones para exportar.</translation>
    </message>
    <message>
        <source>Export Sessions</source>
        <translation>Exportar sesiones</translation>
    </message>
    <message>
        <source>Save the sessions as a CSV file for a spreadsheet.</source>
        <translation>Guarde las sesiones en un archivo CSV para una hoja de cálculo.</translation>
    </message>
    <message>
        <source>This Period</source>
        <translation>Este periodo</translation>
    </message>
    <message>
        <source>All Sessions</source>
        <translation>Todas las sesiones</translation>
    </message>
    <message>
        <source>all sessions</source>
        <translation>todas las sesiones</translation>
    </message>
    <message>
        <source>Save Sessions</source>
        <translation>Guardar sesiones</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>Archivos CSV (*.csv)</translation>
    </message>
    <message>
        <source>Sessions Saved</source>
        <translation>Sesiones guardadas</translation>
    </message>
    <message>
        <source>Could not save the file.</source>
        <translation>No se pudo guardar el archivo.</translation>
    </message>
    <message>
        <source>COPY</source>
        <translation>COPIAR</translation>
    </message>
    <message>
        <source>Enter code to link device</source>
        <translation>Introduzca el código para vincular</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Ajustes</translation>
    </message>
    <message>
        <source>Account</source>
        <translation>Cuenta</translation>
    </message>
    <message>
        <source>Linked Devices</source>
        <translation>Dispositivos vinculados</translation>
    </message>
    <message>
        <source>Privacy</source>
        <translation>Privacidad</translation>
    </message>
    <message>
        <source>Chats</source>
        <translation>Chats</translation>
    </message>
    <message>
        <source>Link a device</source>
        <translation>Vincular un dispositivo</translation>
    </message>
    <message>
        <source>Link with phone number</source>
        <translation>Vincular con el número de teléfono</translation>
    </message>
    <message>
        <source>Enter code</source>
        <translation>Introduzca el código</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Abrir</translation>
    </message>
    <message>
        <source>Showing who is online</source>
        <translation>Muestra quién está en línea</translation>
    </message>
    <message>
        <source>%1 Stats</source>
        <translation>%1 – actividad</translation>
    </message>
    <message>
        <source>The keyring is locked, so the passcode cannot be read. Unlock the keyring and try again.</source>
        <translation>El llavero está bloqueado, así que no se puede leer el código. Desbloquee el llavero e inténtelo de nuevo.</translation>
    </message>
    <message>
        <source>The keyring is still locked. Unlock it and try again.</source>
        <translation>El llavero sigue bloqueado. Desbloquéelo e inténtelo de nuevo.</translation>
    </message>
    <message>
        <source>Try Again</source>
        <translation>Reintentar</translation>
    </message>
    <message>
        <source>Turn Off the Lock</source>
        <translation>Desactivar el bloqueo</translation>
    </message>
    <message>
        <source>Your passcode is no longer stored on this computer. Confirm that you are this computer&apos;s owner to turn the lock off, then set a new passcode.</source>
        <translation>Su código ya no está guardado en este ordenador. Confirme que es el propietario de este ordenador para desactivar el bloqueo y después establezca un código nuevo.</translation>
    </message>
    <message>
        <source>Your passcode is no longer stored on this computer. To turn the lock off, quit Quillmark and remove the line Passcode_On from %1 (see &quot;Locked out&quot; in the README).</source>
        <translation>Su código ya no está guardado en este ordenador. Para desactivar el bloqueo, cierre Quillmark y elimine la línea Passcode_On de %1 (consulte «Locked out» en el README).</translation>
    </message>
    <message>
        <source>the settings file</source>
        <translation>el archivo de ajustes</translation>
    </message>
    <message>
        <source>Turn off the Quillmark lock</source>
        <translation>Desactivar el bloqueo de Quillmark</translation>
    </message>
    <message>
        <source>Quillmark tells you when your contacts come online.</source>
        <translation>Quillmark le avisa cuando sus contactos se conectan.</translation>
    </message>
    <message>
        <source>Notifications are off: Quillmark cannot tell you when your contacts come online.</source>
        <translation>Las notificaciones están desactivadas: Quillmark no puede avisarle cuando sus contactos se conectan.</translation>
    </message>
    <message>
        <source>Notifications are off</source>
        <translation>Las notificaciones están desactivadas</translation>
    </message>
    <message>
        <source>Quillmark cannot tell you when your contacts come online. You can allow notifications in Settings.</source>
        <translation>Quillmark no puede avisarle cuando sus contactos se conectan. Puede permitir las notificaciones en Ajustes.</translation>
    </message>
    <message>
        <source>Not Now</source>
        <translation>Ahora no</translation>
    </message>
    <message>
        <source>%1 is Online</source>
        <translation>%1 está en línea</translation>
    </message>
    <message>
        <source>%1 is Offline</source>
        <translation>%1 está desconectado</translation>
    </message>
    <message>
        <source>Support: %1</source>
        <translation>Soporte: %1</translation>
    </message>
    <message>
        <source>Thanks for your message! Our support team has received it and will answer here, usually within a day.</source>
        <translation>¡Gracias por tu mensaje! Nuestro equipo de soporte lo ha recibido y te responderá aquí, normalmente en un día.</translation>
    </message>
    <message>
        <source>No sessions in this period</source>
        <translation>No hay sesiones en este periodo</translation>
    </message>
    <message>
        <source>Not available: the system bus is not running.</source>
        <translation>No disponible: el bus del sistema no está en marcha.</translation>
    </message>
    <message>
        <source>Not available: no fingerprint reader was found.</source>
        <translation>No disponible: no se encontró ningún lector de huellas.</translation>
    </message>
    <message>
        <source>Not available: no finger is enrolled (fprintd-enroll).</source>
        <translation>No disponible: no hay ninguna huella registrada (fprintd-enroll).</translation>
    </message>
    <message>
        <source>Not available on this computer.</source>
        <translation>No disponible en este equipo.</translation>
    </message>
    <message>
        <source>Timeline</source>
        <translation>Cronología</translation>
    </message>
    <message>
        <source>Pattern</source>
        <translation>Patrón</translation>
    </message>
    <message>
        <source>as of %1</source>
        <translation>datos del %1</translation>
    </message>
    <message>
        <source>Its history on this device is deleted too.</source>
        <translation>Su historial en este dispositivo también se elimina.</translation>
    </message>
    <message>
        <source>Pointer at %1</source>
        <translation>Puntero a las %1</translation>
    </message>
    <message>
        <source>%1 hours</source>
        <translation>%1 horas</translation>
    </message>
    <message>
        <source>%1: %2 logins, %3 online</source>
        <translation>%1: %2 conexiones, %3 en línea</translation>
    </message>
    <message>
        <source>%1: %2 to %3, %4</source>
        <translation>%1: de %2 a %3, %4</translation>
    </message>
    <message>
        <source>now</source>
        <translation>ahora</translation>
    </message>
    <message>
        <source>Previous day</source>
        <translation>Día anterior</translation>
    </message>
    <message>
        <source>Next day</source>
        <translation>Día siguiente</translation>
    </message>
    <message>
        <source>Sessions of the day</source>
        <translation>Sesiones del día</translation>
    </message>
    <message>
        <source>No contacts to show yet.</source>
        <translation>Aún no hay contactos que mostrar.</translation>
    </message>
    <message>
        <source>The history could not be opened.</source>
        <translation>No se pudo abrir el historial.</translation>
    </message>
    <message>
        <source>%1 min</source>
        <translation>%1 min</translation>
    </message>
    <message>
        <source>%1: %2; most at %3 (%4)</source>
        <translation>%1: %2; sobre todo a las %3 (%4)</translation>
    </message>
    <message>
        <source>%1: not online</source>
        <translation>%1: sin conexión</translation>
    </message>
    <message>
        <source>Weekly pattern</source>
        <translation>Patrón semanal</translation>
    </message>
    <message>
        <source>per hour, last 4 weeks</source>
        <translation>por hora, últimas 4 semanas</translation>
    </message>
</context>
</TS>
