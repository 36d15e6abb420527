/*
 * Runs the main window. Creation builds an OpenGL context on the window's device context and sets
 * fixed material, light and render state. Initialisation covers the current display mode, starts
 * the tick timer, derives the machine identity from the C: volume serial and the computer name,
 * starts Winsock and runs the start-up load. Each resize sets the viewport and camera again. Until
 * g_sceneReady is 1 a paint only clears the frame; after that, paints and resizes redraw the
 * scene, and resizes also lay the overlay out again. Destruction leaves the online session before
 * shutting Winsock down.
 */
#include "app/VelmonarDlg.h"

#include <algorithm>

#include <GL/gl.h>
#include <GL/glu.h>

#include "app/debug_dump.h"
#include "app/startup_loader.h"
#include "interface/layout.h"
#include "interface/options.h"
#include "online/game_client.h"
#include "online/online_state.h"
#include "online/session.h"
#include "platform/process.h"
#include "rules/board.h"
#include "scene/PixselFormat.h"
#include "scene/camera.h"
#include "scene/renderer.h"

#ifndef GL_LIGHT_MODEL_COLOR_CONTROL
// Fallback values for GL headers that lack these constants, so the separate-specular call below
// still builds.
#define GL_LIGHT_MODEL_COLOR_CONTROL 0x81F8
#endif
#ifndef GL_SEPARATE_SPECULAR_COLOR
#define GL_SEPARATE_SPECULAR_COLOR 0x81FA
#endif

CWnd* g_insertAfterWnd = nullptr;
CString g_machineIdDigits;
WSADATA g_wsaData = {0, 0};

namespace {

// Template 102: a visible pop-up, 350 x 238 dialog units, no controls.
const DialogTemplate kVelmonarDlgTemplate = {102, 0, 0, 350, 238, true, {}};

const UINT ICON_RESOURCE_ID = 128;
// The dialog template has no controls, so GetDlgItem with this id finds no child and the window is
// placed at the top of the z-order.
const int NO_SUCH_CHILD_ID = 102;

// One distinct letter per decimal digit, the same in every build.
const char MachineIdLetterTable[10] = {'q', 'w', 'e', 'r', 't', 'y', 'u', 'i', 'o', 'p'};


}  // namespace

// Example: serial 1234 and name "AB" give "1234", then "65" and "66", so "12346566". A name byte
// above 127, such as 0xC0, is read as signed and adds "-64". A null name counts as no name.
CString BuildMachineIdDigits(DWORD serial, const char* computerName)
{
    CString digits;
    digits.Format("%u", serial);
    for (const char* c = computerName ? computerName : ""; *c; ++c) {
        CString part;
        part.Format("%i", static_cast<int>(static_cast<signed char>(*c)));
        digits += part;
    }
    return digits;
}

// Each digit d becomes MachineIdLetterTable[d]. Any other character, such as the minus sign from a
// negative name byte, is copied unchanged, so the result is as long as digits.
CString MachineIdFromDigits(const CString& digits)
{
    CString id;
    for (int i = 0; i < digits.GetLength(); ++i) {
        const char c = digits[i];
        id += (c >= '0' && c <= '9') ? MachineIdLetterTable[c - '0'] : c;
    }
    return id;
}

bool ExtensionListedBeforeBlank(const char* list, const char* wanted)
{
    if (!list || !wanted) return false;
    // Read in place, word by word: no copy, so any length is fine.
    const char* wordStart = list;
    // Each blank closes the word that began just after the previous blank, and the whole word is
    // compared, so a wanted name that is only a prefix of a listed one does not match.
    for (const char* p = list; *p; ++p) {
        if (*p != ' ') continue;
        const CString word(wordStart, static_cast<int>(p - wordStart));
        if (word == wanted) return true;
        wordStart = p + 1;
    }
    return false;
}

CVelmonarDlg::CVelmonarDlg(CWnd* parent) : CDialog(kVelmonarDlgTemplate, parent)
{
    CWinApp* app = AfxGetApp();
    m_hIcon = app ? app->LoadIcon(ICON_RESOURCE_ID) : nullptr;
}

CVelmonarDlg::~CVelmonarDlg()
{
    delete m_pDC;
}

void CVelmonarDlg::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
}

int CVelmonarDlg::OnCreate(void* createStruct)
{
    // Any -1 return makes window creation fail. The order matters: the pixel format must be set on
    // the device context before wglCreateContext, and the context must be current before the gl
    // calls below take effect.
    if (CDialog::OnCreate(createStruct) == -1) return -1;
    m_pDC = new CClientDC(this);
    if (!SetupPixelFormat(m_pDC->m_hDC)) return -1;
    m_hRC = wglCreateContext(m_pDC->m_hDC);
    if (!m_hRC) return -1;
    if (!wglMakeCurrent(m_pDC->m_hDC, m_hRC)) return -1;

    glClearColor(static_cast<GLclampf>(g_panelColour[0]), static_cast<GLclampf>(g_panelColour[1]),
                 static_cast<GLclampf>(g_panelColour[2]), 0.0f);

    const GLfloat ambient[] = {0.05f, 0.05f, 0.05f, 1.0f};
    const GLfloat diffuse[] = {0.5f, 0.5f, 0.5f, 1.0f};
    const GLfloat specular[] = {1.0f, 1.0f, 1.0f, 1.0f};
    const GLfloat emission[] = {0.05f, 0.05f, 0.05f, 1.0f};
    glMaterialfv(GL_FRONT, GL_AMBIENT, ambient);
    glMaterialfv(GL_FRONT, GL_DIFFUSE, diffuse);
    glMaterialfv(GL_FRONT, GL_SPECULAR, specular);
    glMaterialf(GL_FRONT, GL_SHININESS, 5.0f);
    glMaterialfv(GL_FRONT, GL_EMISSION, emission);
    glEnable(GL_COLOR_MATERIAL);
    glEnable(GL_NORMALIZE);
    glEnable(GL_LIGHTING);

    // w = 1 makes LIGHT0 a positional light, far to the left of, above and in front of the origin.
    const GLfloat lightPosition[] = {-10000.0f, 5000.0f, 3000.0f, 1.0f};
    const GLfloat white[] = {1.0f, 1.0f, 1.0f, 1.0f};
    const GLfloat modelAmbient[] = {0.5f, 0.5f, 0.5f, 1.0f};
    glEnable(GL_LIGHT0);
    glLightfv(GL_LIGHT0, GL_POSITION, lightPosition);
    glLightfv(GL_LIGHT0, GL_SPECULAR, white);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, white);
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, modelAmbient);

    // Only a driver that lists the extension gets separate specular colour, which adds highlights
    // after texturing.
    const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    if (ExtensionListedBeforeBlank(extensions, "GL_EXT_separate_specular_color"))
        glLightModeli(GL_LIGHT_MODEL_COLOR_CONTROL, GL_SEPARATE_SPECULAR_COLOR);

    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_TEXTURE_2D);
    return 0;
}

void CVelmonarDlg::OnSize(UINT type, int cx, int cy)
{
    CDialog::OnSize(type, cx, cy);
    m_clientWidth = cx;
    m_clientHeight = cy;
    g_sizeType = static_cast<int>(type);
    if (type == SIZE_MINIMIZED) return;

    // Nothing is laid out for less than the window mode: a smaller window
    // (a window manager that ignores the size hints, or none) shows the
    // top-left part of that layout, the caption bar's line at its top.
    if (g_sceneReady == 1) {
        // Example: a 640 x 480 client area with the scene ready is treated as 798 x 600, with its
        // centre at (399, 300).
        m_clientWidth = std::max(m_clientWidth, MIN_LAYOUT_WIDTH);
        m_clientHeight = std::max(m_clientHeight, MIN_LAYOUT_HEIGHT);
    }
    m_centreX = m_clientWidth / 2;
    m_centreY = m_clientHeight / 2;
    // A zero height can only remain here before the scene is ready. The guard keeps the aspect
    // division finite; the centre was already taken from the zero.
    if (m_clientHeight == 0) m_clientHeight = 1;

    // GL's origin is the bottom-left corner, so y = cy - height puts the layout's top edge on the
    // window's top. In the 640 x 480 example the viewport starts at y = -120, and its bottom 120
    // rows fall outside.
    glViewport(0, cy - m_clientHeight, m_clientWidth, m_clientHeight);
    g_aspect = static_cast<float>(m_clientWidth) / static_cast<float>(m_clientHeight);

    LoadPerspectiveCamera();

    // After the start-up every size change, whoever makes it (the window-mode
    // button, a window manager), puts the overlay where the new client area
    // shows it and its clicks can reach it.
    if (g_sceneReady == 1) {
        LayoutAll();
        RenderFrame();
    }
}

void CVelmonarDlg::BuildMachineId()
{
    char volumeName[64] = {0};
    char fileSystemName[100] = {0};
    DWORD serial = 0;  // stays 0 when no serial can be read
    DWORD maxComponent = 0, fileSystemFlags = 0;
    GetVolumeInformationA("c:\\", volumeName, sizeof volumeName, &serial, &maxComponent, &fileSystemFlags,
                          fileSystemName, sizeof fileSystemName);
    char computerName[64];
    computerName[0] = '\0';
    DWORD size = sizeof computerName;
    // A failed lookup is reset to an empty name, so only the serial's digits make up the identity.
    if (!GetComputerNameA(computerName, &size)) computerName[0] = '\0';

    g_machineIdDigits = BuildMachineIdDigits(serial, computerName);
    WriteSharedText(g_machineId, MachineIdFromDigits(g_machineIdDigits));
}

BOOL CVelmonarDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetIcon(m_hIcon, TRUE);
    SetIcon(m_hIcon, FALSE);
    m_backBrush = CreateSolidBrush(RGB(0, 0, 0));
    SetTimer(TICK_TIMER_ID, TICK_INTERVAL_MS, nullptr);

    // The window takes the current display mode's pixel size and is placed at 0, 0, so it covers
    // the screen.
    EnumDisplaySettingsA(nullptr, ENUM_CURRENT_SETTINGS, &m_displayMode);
    m_screenWidth = static_cast<int>(m_displayMode.dmPelsWidth);
    m_screenHeight = static_cast<int>(m_displayMode.dmPelsHeight);

    g_insertAfterWnd = GetDlgItem(NO_SUCH_CHILD_ID);
    SetWindowPos(g_insertAfterWnd, 0, 0, m_screenWidth, m_screenHeight, SWP_SHOWWINDOW);
    SetMinimumSize(MIN_LAYOUT_WIDTH, MIN_LAYOUT_HEIGHT);
    SetWindowText("Велмонар");

    BuildMachineId();

    // A failed start-up is reported but does not stop initialisation.
    if (WSAStartup(MAKEWORD(2, 2), &g_wsaData) != 0) {
        WSACleanup();
        AfxMessageBox("Невозможно загрузить ws2_32.dll", MB_ICONHAND);
    }

    // WriteDebugDump does nothing unless a dump path is set.
    if (LoadStartup(*this)) WriteDebugDump();
    return TRUE;
}

void CVelmonarDlg::OnPaint()
{
    // The +1 rounds the half up: a 40-pixel width and a 32-pixel icon give x = (40 - 32 + 1) / 2 =
    // 4.
    if (IsIconic()) {
        CPaintDC dc(this);
        SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc.m_hDC), 0);
        CRect rect;
        GetClientRect(&rect);
        const int x = (rect.Width() - GetSystemMetrics(SM_CXICON) + 1) / 2;
        const int y = (rect.Height() - GetSystemMetrics(SM_CYICON) + 1) / 2;
        dc.DrawIcon(x, y, m_hIcon);
    } else {
        CDialog::OnPaint();
    }
    // Before the scene is ready the frame is cleared to the panel colour and presented, so no
    // stale image shows.
    if (g_sceneReady == 0) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glFlush();
        if (m_pDC) SwapBuffers(m_pDC->m_hDC);
    } else {
        RenderFrame();
    }
}

HCURSOR CVelmonarDlg::OnQueryDragIcon()
{
    return m_hIcon;
}

HBRUSH CVelmonarDlg::OnCtlColor(CDC*, CWnd*, UINT)
{
    return m_backBrush;
}

void CVelmonarDlg::OnDestroy()
{
    CDialog::OnDestroy();
    // The session is left while Winsock is still started; WSACleanup comes last.
    LeaveOnlineSession();
    WSACleanup();
}
