/*
 * Runs the modal login dialog for online play. A fixed template lays out a heading, name and
 * password fields and three bitmap buttons, and data exchange moves the typed text into the global
 * g_loginName and g_loginPassword. OK checks the entries, sends them to the account server and,
 * when the reply is accepted, stores the login and sets m_loggedIn. The register button ends the
 * dialog with m_registerRequested set instead. These flags, m_connectTried and g_loginMessage
 * record how the dialog ended.
 */
#include "online/Avtorizaciya.h"

#include "online/account_server.h"
#include "online/game_client.h"
#include "online/dialog_colours.h"
#include "online/notice.h"
#include "online/online_state.h"
#include "online/stored_login.h"

CString g_loginName;
CString g_loginPassword;
// The exchange reuses g_loginSocket and g_loginAddr, and after each attempt that got a socket, the
// socket is closed and reset to INVALID_SOCKET.
unsigned short g_loginPort = ACCOUNT_SERVER_PORT;
SOCKET g_loginSocket = INVALID_SOCKET;
sockaddr_in g_loginAddr;
CString g_loginMessage;

const DialogTemplate& AvtorizaciyaTemplate()
{
    // Static so the template outlives every dialog built from it; the control texts start empty
    // and OnInitDialog fills them for the language.
    static const DialogTemplate t{
        IDD_AVTORIZACIYA, 0, 0, 180, 107, true,
        {{CONTROL_STATIC, IDC_LOGIN_HEADING, 2, 10, 176, 8, CONTROL_CENTRE, ""},
         {CONTROL_STATIC, IDC_LOGIN_NAME_LABEL, 8, 31, 39, 8, 0, ""},
         {CONTROL_STATIC, IDC_LOGIN_PASSWORD_LABEL, 7, 48, 40, 8, 0, ""},
         {CONTROL_EDIT, IDC_LOGIN_NAME, 47, 28, 124, 12, 0, ""},
         {CONTROL_EDIT, IDC_LOGIN_PASSWORD, 47, 45, 124, 12, CONTROL_PASSWORD, ""},
         {CONTROL_BUTTON, IDOK, 7, 66, 164, 14, CONTROL_DEFAULT, ""},
         {CONTROL_BUTTON, IDC_LOGIN_REGISTER, 8, 86, 73, 14, 0, ""},
         {CONTROL_BUTTON, IDCANCEL, 97, 86, 74, 14, 0, ""}}};
    return t;
}

const char* CheckLoginEntries(const CString& name, const CString& password, int language)
{
    const bool ru = language == 1;
    // Blank entries are checked first, so a blank name gets the "enter all" message even if the
    // other entry has bad characters.
    if (name.IsEmpty() || password.IsEmpty()) return ru ? "Введите все данные." : "Enter all of the data.";
    // Either entry may hold only Latin letters and digits; language 1 gives the Russian message,
    // any other the English one.
    if (!IsLatinLettersAndDigits(name) || !IsLatinLettersAndDigits(password))
        return ru ? "Допускаются только буквы латинского алфавита и цифры. Попробуйте еще раз."
                  : "Permitted only letters and numbers. Try again.";
    // nullptr means the entries may be sent.
    return nullptr;
}

CAvtorizaciya::CAvtorizaciya(CWnd* parent) : CDialog(AvtorizaciyaTemplate(), parent) {}

CAvtorizaciya::~CAvtorizaciya()
{
    // The handles are released here and not when the dialog closes, so a dialog object shown again
    // reuses the bitmaps it loaded the first time.
    DeleteObject(m_bmpOk);
    DeleteObject(m_bmpRegister);
    DeleteObject(m_bmpClose);
    DeleteObject(m_brush);
}

void CAvtorizaciya::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, IDC_LOGIN_HEADING, m_titleText);
    DDX_Text(dx, IDC_LOGIN_NAME_LABEL, m_nameLabel);
    DDX_Text(dx, IDC_LOGIN_PASSWORD_LABEL, m_passwordLabel);
    // The name and password exchange directly with the globals, so UpdateData(TRUE) in OnOK writes
    // the typed text into them.
    DDX_Text(dx, IDC_LOGIN_NAME, g_loginName);
    DDX_Text(dx, IDC_LOGIN_PASSWORD, g_loginPassword);
    DDX_Control(dx, IDOK, m_btnOk);
    DDX_Control(dx, IDC_LOGIN_REGISTER, m_btnRegister);
    DDX_Control(dx, IDCANCEL, m_btnClose);
}

BOOL CAvtorizaciya::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The three outcome flags are reset each time the dialog is shown.
    m_registerRequested = 0;
    m_loggedIn = 0;
    m_connectTried = 0;
    WhiteOnBlack(nullptr, m_brush);
    const bool ru = m_language == 1;
    // Each bitmap is loaded only once per object, chosen by language.
    if (!m_bmpOk) m_bmpOk = LoadDialogBitmap(ru ? 135 : 136);
    if (!m_bmpRegister) m_bmpRegister = LoadDialogBitmap(ru ? 137 : 138);
    if (!m_bmpClose) m_bmpClose = LoadDialogBitmap(ru ? 139 : 140);
    m_btnOk.SetBitmap(m_bmpOk);
    m_btnRegister.SetBitmap(m_bmpRegister);
    m_btnClose.SetBitmap(m_bmpClose);
    m_titleText = ru ? "Для учета Вашего рейтинга представтесь системе" : "Log in to account the rating";
    m_nameLabel = ru ? "Имя" : "Name";
    m_passwordLabel = ru ? "Пароль" : "Password";
    // FALSE pushes the language texts into the controls.
    UpdateData(FALSE);
    return TRUE;
}

HBRUSH CAvtorizaciya::OnCtlColor(CDC* dc, CWnd*, UINT)
{
    return WhiteOnBlack(dc, m_brush);
}

BOOL CAvtorizaciya::OnCommand(UINT id)
{
    // The register button is caught here by its id; every other command goes to CDialog.
    if (id == static_cast<UINT>(IDC_LOGIN_REGISTER)) {
        OnRegister();
        return TRUE;
    }
    return CDialog::OnCommand(id);
}

void CAvtorizaciya::OnRegister()
{
    // The flag is set before OnCancel, so the dialog ends as cancelled with the register request
    // recorded.
    m_registerRequested = 1;
    OnCancel();
}

void CAvtorizaciya::OnOK()
{
    UpdateData(TRUE);
    // A rejected entry shows its message and leaves the dialog open for another try.
    if (const char* message = CheckLoginEntries(g_loginName, g_loginPassword, m_language)) {
        ShowErrorBox(message);
        closesocket(g_loginSocket);
        g_loginSocket = INVALID_SOCKET;
        return;
    }
    // Records that a server exchange was attempted, whatever its result.
    m_connectTried = 1;
    char reply[2];
    const AccountExchange result = ExchangeWithAccountServer(
        ReadSharedText(g_serverIp), g_loginPort, g_loginSocket, g_loginAddr, "%" + g_loginName + "+" + g_loginPassword, reply);
    // With no socket at all, the socket error is shown and the dialog ends as OK without a login.
    if (result == ACCOUNT_NO_SOCKET) {
        ShowErrorBox(SocketErrorText());
        CDialog::OnOK();
        return;
    }
    closesocket(g_loginSocket);
    g_loginSocket = INVALID_SOCKET;
    if (result != ACCOUNT_REPLY) {
        // No connection, or no answer in time: the connection notice, and the dialog ends.
        g_loginMessage = ConnectionProblemText(m_language);
        ShowNotice(g_loginMessage);
        CDialog::OnOK();
        return;
    }
    // A reply starting with '-' stores the login, sets m_loggedIn and ends the dialog.
    if (reply[0] == '-') {
        WriteStoredLogin(g_loginName, g_loginPassword);
        m_loggedIn = 1;
        CDialog::OnOK();
        return;
    }
    // Any other reply keeps the dialog open for another try.
    ShowErrorBox(m_language == 1 ? "Имя или пароль введены не верно. Попробуйте еще раз."
                                        : "Name or password is incorrect. Try again.");
}
