/*
 * Turns a mouse click into menu work: the caption bar's buttons, the elements of the shown panels
 * and the two banners each test the point against their rectangles or elements and, when hit, open
 * or close panels by setting flags in g_panelVisible, where PANEL_FLAG_MENU_MODE marks that a menu
 * is up. A taken click ends in Done, which renders a frame, while a click that ended the dialog
 * returns DialogEnded at once and draws nothing after it. Saving the options, ending the dialog,
 * opening the account and loading a language go through g_menuHooks, which ResetMenuHooks sets
 * back to the defaults.
 */
#include "app/menu_clicks.h"

#include <algorithm>

#include "app/VelmonarDlg.h"
#include "app/flow_hooks.h"
#include "app/game_state.h"
#include "app/hover_tracking.h"
#include "app/option_clicks.h"
#include "app/panel_rows.h"
#include "interface/caption_bar.h"
#include "interface/save_slots.h"
#include "interface/confirm_panels.h"
#include "interface/extra_panels.h"
#include "interface/fly_in.h"
#include "interface/interface_state.h"
#include "interface/language.h"
#include "interface/layout.h"
#include "interface/list_panels.h"
#include "interface/main_menu.h"
#include "interface/options.h"
#include "interface/panel_elements.h"
#include "interface/panel_textures.h"
#include "interface/text_window.h"
#include "interface/widgets.h"
#include "online/game_client.h"
#include "online/online_state.h"
#include "online/session.h"
#include "online/web.h"
#include "platform/process.h"
#include "rules/board.h"
#include "scene/frame_state.h"

// The centre panel's size in the present window mode: ToggleWindowMode divides the constants by
// the window scale, and by 1.0 for the full screen.
double g_centrePanelWidth = CENTRE_PANEL_WIDTH;
double g_centrePanelHeight = CENTRE_PANEL_HEIGHT;

namespace {

// The qualified call runs the base class's cancel, bypassing any override in the dialog class.
void EndThroughBaseCancel(CVelmonarDlg& dialog)
{
    dialog.CDialog::OnCancel();
}

void OpenAccount(CVelmonarDlg& dialog)
{
    dialog.OpenAccountSession();
}

// The hook set in use from the start and restored by ResetMenuHooks: the options writer, the
// base-class end, the account session and the language loader.
MenuHooks DefaultMenuHooks()
{
    return MenuHooks{SaveConfig, EndThroughBaseCancel, OpenAccount, LoadLanguage};
}

// A flag counts as open only when it is exactly 1.
bool Open(int flag)
{
    return g_panelVisible[flag] == 1;
}

// Every flag goes to 0, PANEL_FLAG_MENU_MODE included.
void CloseAllPanels()
{
    for (int& flag : g_panelVisible) flag = 0;
}

// The options file written, then the dialog ends (close button and exit prompt).
ClickResult EndProgram(CVelmonarDlg& dialog)
{
    // The options are written before the dialog ends, while it still exists.
    g_menuHooks.saveConfig();
    g_menuHooks.endDialog(dialog);
    return ClickResult::DialogEnded;
}


// Passed to ServerBannerOff after a game over or a declined online prompt; the online banner's own
// click passes 0.
constexpr int PING_AT_ONCE = 100;

// --- group 1: the caption bar ---

void ToggleWindowMode(CVelmonarDlg& dialog)
{
    // The hover ids are cleared because LayoutAll moves the elements under the mouse.
    g_hoverId = HOVER_NONE;
    g_prevHoverId = HOVER_NONE;
    double scale = 1.0;
    // A client exactly WINDOW_MODE_WIDTH wide counts as windowed and goes to the full screen; any
    // other width gets the centred window, so on a 1920 by 1080 screen a 1280 by 720 window would
    // have its corner at 320, 180.
    if (dialog.m_clientWidth == WINDOW_MODE_WIDTH) {
        dialog.SetWindowPos(g_insertAfterWnd, 0, 0, dialog.m_screenWidth, dialog.m_screenHeight, SWP_SHOWWINDOW);
    } else {
        dialog.SetWindowPos(g_insertAfterWnd, dialog.m_screenWidth / 2 - WINDOW_MODE_WIDTH / 2,
                            dialog.m_screenHeight / 2 - WINDOW_MODE_HEIGHT / 2, WINDOW_MODE_WIDTH,
                            WINDOW_MODE_HEIGHT, 0);
        scale = WINDOW_SCALE;
    }
    // The menu button, the centre panel size and every layout follow the new scale, in that order.
    SetMenuButtonShrink(scale);
    g_centrePanelWidth = CENTRE_PANEL_WIDTH / scale;
    g_centrePanelHeight = CENTRE_PANEL_HEIGHT / scale;
    LayoutAll();
}

void Minimise(CVelmonarDlg& dialog)
{
    g_hoverId = HOVER_NONE;
    g_prevHoverId = HOVER_NONE;
    dialog.ShowWindow(SW_SHOWMINIMIZED);
}

// The help text opens straight over the board, built anew: at its top, in
// the panel colour and for the window size of this moment.
void OpenHelp()
{
    // Opener 1 tells ClickTextWindow that closing the text also closes the menu mode opened here.
    LoadHelpText();
    g_textWindowOpener = 1;
    CloseAllPanels();
    g_panelVisible[PANEL_FLAG_MENU_MODE] = 1;
    g_panelVisible[PANEL_FLAG_TEXT_WINDOW] = 1;
}

void ToggleMenu()
{
    // A second press on the menu button closes the menu and throws away unconfirmed edits.
    if (Open(PANEL_FLAG_MENU_MODE)) {
        CloseMenuDiscardingEdits();
        return;
    }
    g_panelVisible[PANEL_FLAG_MENU_MODE] = 1;
    g_panelVisible[PANEL_FLAG_MAIN_MENU] = 1;
    // The fly-in and its layout run only with animations on.
    if (g_animationsOn == 1) {
        AnimateMainMenu();
        LayoutMainMenu();
    }
}

// --- group 2: the panels that are not option panels ---

bool ClickTextWindow(CVelmonarDlg& dialog, CPoint point)
{
    // A press on the scroll track starts a thumb drag and jumps the text to the mouse; with a
    // range of zero or less only the drag flag is set.
    if (PtInRect(&g_textTrackRect, point)) {
        g_dragScrollThumb = 1;
        if (g_helpScrollBar.range > 0.0) {
            g_helpScroll = HelpScrollFromMouseY(point.y, dialog.m_clientHeight, g_helpScrollBar.range);
            PlaceHelpThumb(g_helpScrollBar, g_helpScroll);
        }
        return true;
    }
    // Neither track nor close button: not taken, so ClickPanels goes on to the panels.
    if (!PtInRect(&g_textCloseRect, point)) return false;
    g_panelVisible[PANEL_FLAG_TEXT_WINDOW] = 0;
    // Opener 1 (help from the caption bar) also closes the menu, opener 2 (rules from the main
    // menu) brings the main menu back, and opener 0 only closes the text.
    if (g_textWindowOpener == 1) g_panelVisible[PANEL_FLAG_MENU_MODE] = 0;
    if (g_textWindowOpener == 2) g_panelVisible[PANEL_FLAG_MAIN_MENU] = 1;
    g_textWindowOpener = 0;
    return true;
}

void NewGameEntry()
{
    // In play (g_setupPhase 0) the new-game prompt asks first; during setup the online-game panel
    // opens straight away.
    BackTo(PANEL_FLAG_MAIN_MENU, g_setupPhase == 0 ? PANEL_FLAG_NEW_GAME_CONFIRM : PANEL_FLAG_ONLINE_GAME);
}

void OpenLoadList()
{
    // The slots are read and their textures built and laid out before the panel shows.
    ListLoadSlots();
    BuildLoadListTextures();
    LayoutLoadListPanel();
    BackTo(PANEL_FLAG_MAIN_MENU, PANEL_FLAG_LOAD_LIST);
}

void OpenSaveSlots()
{
    ListSaveSlots();
    BuildSaveSlotsTextures();
    LayoutSaveSlotsPanel();
    BackTo(PANEL_FLAG_MAIN_MENU, PANEL_FLAG_SAVE_SLOTS);
}

void OpenRules()
{
    LoadHelpText();
    g_textWindowOpener = 2;
    g_panelVisible[PANEL_FLAG_TEXT_WINDOW] = 1;
    g_panelVisible[PANEL_FLAG_MAIN_MENU] = 0;
}

void NewGameYes(CVelmonarDlg& dialog)
{
    // Yes leads to the online-game panel; when the prompt came from the online banner the search
    // starts too, and StartOnlineSearch closes that panel and the menu again.
    BackTo(PANEL_FLAG_NEW_GAME_CONFIRM, PANEL_FLAG_ONLINE_GAME);
    if (g_newGameGoesOnline == 1) {
        g_newGameGoesOnline = 0;
        StartOnlineSearch(&dialog);
    }
}

void NewGameNo()
{
    // After the banner's prompt, no leaves the menu and the banner altogether; after the main
    // menu's, it returns there.
    if (g_newGameGoesOnline == 1) {
        g_newGameGoesOnline = 0;
        g_panelVisible[PANEL_FLAG_MENU_MODE] = 0;
        ServerBannerOff(PING_AT_ONCE);
    } else {
        g_panelVisible[PANEL_FLAG_MAIN_MENU] = 1;
    }
    g_panelVisible[PANEL_FLAG_NEW_GAME_CONFIRM] = 0;
}

void UseLanguage(CVelmonarDlg& dialog, int number)
{
    // The number is stored before the hook loads it, so the loader and the rebuild see the new
    // language.
    g_language[0] = number;
    g_menuHooks.loadLanguage(number);
    // g_panelHeightsFixed is 1 only while the panel textures are rebuilt for the new texts.
    g_panelHeightsFixed = 1;
    g_flowHooks.rebuildPanelTextures(REBUILD_COLOUR);
    g_panelHeightsFixed = 0;
    LayoutAll();
    // Offline, the web fetch starts again with the version reset and no news or update pending.
    if (g_onlineGame == 0) {
        g_webVersion = g_programVersion;
        g_webNewsPending = 0;
        g_updateAvailable = 0;
        g_flowHooks.beginThread(WebFetchThread, &dialog);
    }
    LoadHelpText();
}

void ChooseLanguage(CVelmonarDlg& dialog, int row)
{
    BackTo(PANEL_FLAG_LANGUAGE_LIST, PANEL_FLAG_MAIN_MENU);
    // The language in use is not loaded again.
    if (row != g_language[1]) UseLanguage(dialog, row);
}

// A game against the computer: any online game is left first.
void PlayComputer()
{
    g_panelVisible[PANEL_FLAG_ONLINE_GAME] = 0;
    g_panelVisible[PANEL_FLAG_MENU_MODE] = 0;
    LeaveOnlineGame();
}

void GameOverOk()
{
    g_panelVisible[PANEL_FLAG_GAME_OVER] = 0;
    g_panelVisible[PANEL_FLAG_MENU_MODE] = 0;
    ServerBannerOff(PING_AT_ONCE);
}

// The work of a menu panel's element; the option panels' go to their own file.
ClickResult RunPanelAction(CVelmonarDlg& dialog, int panel, const PanelElement& e, CPoint point)
{
    // Any action not listed here goes to RunOptionAction; one that neither knows is NotTaken, so
    // ClickPanels tries the next panel.
    switch (e.action) {
    // GoTo closes the element's own panel and opens the flag in e.arg.
    case PanelAction::GoTo: BackTo(PanelFlagOfPanel(panel), e.arg); break;
    case PanelAction::NewGame: NewGameEntry(); break;
    case PanelAction::OpenLoadList: OpenLoadList(); break;
    case PanelAction::OpenSaveSlots: OpenSaveSlots(); break;
    case PanelAction::OpenRules: OpenRules(); break;
    // The chained assignment closes the menu mode and the main menu together.
    case PanelAction::CloseMenu: g_panelVisible[PANEL_FLAG_MENU_MODE] = g_panelVisible[PANEL_FLAG_MAIN_MENU] = 0; break;
    case PanelAction::OpenAccount: g_menuHooks.openAccountSession(dialog); break;
    case PanelAction::SaveToSlot: SaveGame(e.arg, false); break;
    case PanelAction::SaveConfirmed: SaveGame(g_pendingSaveSlot, true); break;
    case PanelAction::LoadRow: LoadGame(e.arg, false); break;
    case PanelAction::LoadConfirmed: LoadGame(g_pendingLoadSlot, true); break;
    case PanelAction::NewGameYes: NewGameYes(dialog); break;
    case PanelAction::NewGameNo: NewGameNo(); break;
    // Returns DialogEnded directly so no frame is rendered after the dialog ends.
    case PanelAction::ExitProgram: return EndProgram(dialog);
    case PanelAction::ResetNo:
        BackTo(PANEL_FLAG_RESET_CONFIRM, PANEL_FLAG_SETTINGS);
        ApplyOptions();
        break;
    case PanelAction::UseLanguage: ChooseLanguage(dialog, e.arg); break;
    case PanelAction::OpenWebSite:
        // The hover is cleared because the mouse leaves the window for the browser.
        ShellExecuteA(nullptr, "Open", PRODUCT_PAGE_URL, nullptr, "", SW_SHOWNORMAL);
        g_hoverId = HOVER_NONE;
        break;
    case PanelAction::GameOverOk: GameOverOk(); break;
    case PanelAction::PlayComputer: PlayComputer(); break;
    case PanelAction::SearchOpponent: StartOnlineSearch(&dialog); break;
    default:
        if (!RunOptionAction(e.action, e.arg, point)) return ClickResult::NotTaken;
    }
    return ClickResult::Taken;
}

ClickResult Done()
{
    g_flowHooks.renderFrame();
    return ClickResult::Taken;
}

}  // namespace

// Set during static initialisation from the defaults.
MenuHooks g_menuHooks = DefaultMenuHooks();

void ResetMenuHooks()
{
    g_menuHooks = DefaultMenuHooks();
}

ClickResult ClickCaptionBar(CVelmonarDlg& dialog, CPoint point)
{
    // While the text window is open the caption bar takes no click, the close button included.
    if (Open(PANEL_FLAG_TEXT_WINDOW)) return ClickResult::NotTaken;
    // Rectangle 0 closes, 1 switches the window mode, 2 minimises, 3 opens help.
    if (PtInRect(&g_captionButtonRect[0], point)) return EndProgram(dialog);
    if (PtInRect(&g_captionButtonRect[1], point)) {
        ToggleWindowMode(dialog);
        return Done();
    }
    if (PtInRect(&g_captionButtonRect[2], point)) {
        Minimise(dialog);
        return Done();
    }
    if (PtInRect(&g_captionButtonRect[3], point)) {
        OpenHelp();
        return Done();
    }
    if (PtInRect(&g_menuButtonRect, point)) {
        ToggleMenu();
        return Done();
    }
    return ClickResult::NotTaken;
}

ClickResult ClickPanels(CVelmonarDlg& dialog, CPoint point)
{
    // Without the menu mode no panel takes a click.
    if (!Open(PANEL_FLAG_MENU_MODE)) return ClickResult::NotTaken;
    // The text window is tried first; a miss there falls through to the panels.
    if (Open(PANEL_FLAG_TEXT_WINDOW) && ClickTextWindow(dialog, point)) return Done();
    // Panels are tried in index order, skipping those without a flag or not shown; the first
    // element hit decides.
    for (int panel = 0; panel < PANEL_USED_COUNT; ++panel) {
        if (PanelFlagOfPanel(panel) < 0 || !PanelShown(panel)) continue;
        // A click anywhere in the colour editor lets go of the ramps' knobs.
        if (panel == PANEL_COLOUR_EDITOR)
            for (int& knob : g_dragKnob) knob = 0;
        const PanelElement* e = ElementAt(panel, point);
        if (!e) continue;
        const ClickResult result = RunPanelAction(dialog, panel, *e, point);
        if (result == ClickResult::Taken) return Done();
        // NotTaken goes on to the next panel; DialogEnded is passed up without a frame.
        if (result == ClickResult::DialogEnded) return result;
    }
    return ClickResult::NotTaken;
}

bool ClickNewsBanner(CPoint point)
{
    // Done's result is ignored; the caller gets only true.
    if (!PanelShown(PANEL_NEWS_BANNER) || !ElementAt(PANEL_NEWS_BANNER, point)) return false;
    OpenNewsLink();  // only a web link opens: the address came from the network
    g_hoverId = HOVER_NONE;
    Done();
    return true;
}

bool ClickOnlineBanner(CVelmonarDlg& dialog, CPoint point)
{
    if (!PanelShown(PANEL_ONLINE_BANNER) || !ElementAt(PANEL_ONLINE_BANNER, point)) return false;
    // The banner goes off and every panel closes before the new choice opens.
    ServerBannerOff(0);
    CloseAllPanels();
    if (g_setupPhase == 0) {
        // In play the new-game prompt asks first; its yes starts the search.
        g_panelVisible[PANEL_FLAG_NEW_GAME_CONFIRM] = 1;
        g_panelVisible[PANEL_FLAG_MENU_MODE] = 1;
        if (g_animationsOn == 1) AnimateNewGameConfirm();
        LayoutPromptPanel(PANEL_NEW_GAME_CONFIRM);
        g_newGameGoesOnline = 1;
    } else {
        // During setup no prompt is needed: the search starts at once.
        g_newGameGoesOnline = 0;
        StartOnlineSearch(&dialog);
    }
    Done();
    return true;
}

void StartOnlineSearch(CWnd* dialog)
{
    // The search state is set before the status thread starts, and a frame without the panels is
    // drawn before NewGame.
    StartSearch();
    g_flowHooks.beginThread(ServerStatusThread, dialog);
    g_panelVisible[PANEL_FLAG_ONLINE_GAME] = 0;
    g_panelVisible[PANEL_FLAG_MENU_MODE] = 0;
    g_flowHooks.renderFrame();
    NewGame();
}

void CloseMenuDiscardingEdits()
{
    // Each edit is put back only when it differs from its confirmed value, so an unchanged value
    // keeps its exact setting and nothing is rebuilt needlessly.
    PutBackGraphicsSliders();
    if (g_pieceScaleSliderPos[0] != g_pieceScaleSliderPos[1]) {
        g_pieceScaleSliderPos[0] = g_pieceScaleSliderPos[1];
        g_pieceScale = PieceScaleFromSlider(g_pieceScaleSliderPos[1]);
        ScalePieceModels();
    }
    // Values 0 to 2 are the edited colour and 3 to 5 the kept one; a changed colour gets the kept
    // one back and is applied with the caption-bar rebuild.
    if (!std::equal(g_colourEditValue, g_colourEditValue + 3, g_colourEditValue + 3)) {
        std::copy(g_colourEditValue + 3, g_colourEditValue + 6, g_colourEditValue);
        UseEditedColour(REBUILD_CAPTION_BAR);
    }
    if (Open(PANEL_FLAG_RESET_CONFIRM)) ApplyOptions();  // undoes the reset
    g_textWindowOpener = 0;
    g_newGameGoesOnline = 0;
    CloseAllPanels();
}
