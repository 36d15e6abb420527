/*
 * Emulates WGL pixel formats and contexts on GLX. A pixel format is a 1-based index into the
 * display's framebuffer configuration list, which Configs fetches once and caches, and a GlContext
 * pairs a GLX context with the format it was made for. Choose filters glXChooseFBConfig results
 * and maps them back to format numbers, which ChoosePixelFormat and the ARB chooser hand out.
 * wglMakeCurrent keeps the current DC and context per thread and the last context of each window,
 * which GlMakeWindowContextCurrent and GlForgetWindow use. One pbuffer is shared as the kept
 * window image: ImageOfCurrentWindow makes it, KeepWindowImage and PutBackWindowImage copy through
 * it with a window and context current, and ReleaseWindowImage frees it.
 */
#include "platform/gl_context.h"

#include <GL/glx.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "platform/window_native.h"

// The object behind an HGLRC. The stored format lets wglMakeCurrent refuse a window of another
// format, and it is part of the key of the kept image.
struct GlContext {
    GLXContext context;
    int format;
};

namespace {

// Set by SetWglDriverOverride. While it is non-null, wglGetProcAddress hands out its entry points
// instead of the GLX-based ones.
const WglDriverOverride* g_override = nullptr;
// Per thread, like the GL binding itself. wglMakeCurrent sets this and the context together and
// clears them together.
thread_local HDC g_currentDc = nullptr;
thread_local HGLRC g_currentContext = nullptr;
// The context last bound to each window, so GlMakeWindowContextCurrent can bind it again.
// wglDeleteContext and GlForgetWindow drop entries.
std::map<CWnd*, HGLRC> g_lastContextOfWindow;  // interface thread only

// Lists the display's configs on the first call and keeps them for the life of the process, so
// format numbers stay stable. If the query returns null, the list stays empty and is never asked
// for again, and every format number is then invalid.
std::vector<GLXFBConfig>& Configs()
{
    static std::vector<GLXFBConfig> configs;
    static bool listed = false;
    if (!listed) {
        listed = true;
        int count = 0;
        GLXFBConfig* list = glXGetFBConfigs(LayerDisplay(), LayerScreen(), &count);
        if (list) {
            configs.assign(list, list + count);
            XFree(list);
        }
    }
    return configs;
}

// A failed query leaves the value at 0, so an attribute the server cannot answer reads as absent.
int Attribute(GLXFBConfig config, int name)
{
    int value = 0;
    glXGetFBConfigAttrib(LayerDisplay(), config, name, &value);
    return value;
}

// Position in Configs plus one, so the first config is format 1. Returns 0 for a config that is
// not in the cached list, after a linear scan.
int IndexOf(GLXFBConfig config)
{
    const auto& all = Configs();
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i] == config) return static_cast<int>(i) + 1;
    return 0;
}

// The inverse of IndexOf: format 3 yields Configs()[2]. Format 0, negatives and numbers past the
// end of the list give null.
GLXFBConfig ConfigOf(int format)
{
    const auto& all = Configs();
    if (format < 1 || format > static_cast<int>(all.size())) return nullptr;
    return all[static_cast<size_t>(format) - 1];
}

// A format the program can use for a window: true colour, 24 bits deep (a
// 32-bit visual would let a compositor see through the alpha channel).
bool DrawsToPlainWindow(GLXFBConfig config)
{
    XVisualInfo* visual = glXGetVisualFromFBConfig(LayerDisplay(), config);
    if (!visual) return false;
    bool ok = visual->depth == 24 && visual->c_class == TrueColor;
    XFree(visual);
    return ok;
}

// glXChooseFBConfig with the wanted minimums; the first usable one in the
// server's order of preference, 0 when none.
int Choose(int depthBits, int sampleBuffers, int samples, std::vector<int>* all = nullptr)
{
    // The depth asked for is raised to at least 16, so 24 stays 24 and 0 or 8 becomes 16. Colour
    // is fixed at 8 bits a channel whatever the caller wants.
    std::vector<int> attributes = {GLX_X_RENDERABLE, True,
                                   GLX_DRAWABLE_TYPE, GLX_WINDOW_BIT,
                                   GLX_RENDER_TYPE, GLX_RGBA_BIT,
                                   GLX_X_VISUAL_TYPE, GLX_TRUE_COLOR,
                                   GLX_DOUBLEBUFFER, True,
                                   GLX_RED_SIZE, 8,
                                   GLX_GREEN_SIZE, 8,
                                   GLX_BLUE_SIZE, 8,
                                   GLX_DEPTH_SIZE, depthBits < 16 ? 16 : depthBits};
    // Sample attributes are added only when sample buffers are wanted. Otherwise the server may
    // still return multisampled configs, which the loop drops.
    if (sampleBuffers > 0) {
        attributes.insert(attributes.end(), {GLX_SAMPLE_BUFFERS, sampleBuffers, GLX_SAMPLES, samples});
    }
    attributes.push_back(None);
    int count = 0;
    GLXFBConfig* list = glXChooseFBConfig(LayerDisplay(), LayerScreen(), attributes.data(), &count);
    int chosen = 0;
    for (int i = 0; list && i < count; ++i) {
        if (!DrawsToPlainWindow(list[i])) continue;
        // A request without sample buffers takes only plain configs, so asking for none never
        // yields a multisampled format.
        if (sampleBuffers == 0 && Attribute(list[i], GLX_SAMPLE_BUFFERS) != 0) continue;
        // Results are reported as format numbers, so a config missing from the cached list cannot
        // be named and is skipped.
        int index = IndexOf(list[i]);
        if (index == 0) continue;
        if (all) all->push_back(index);
        // The first survivor keeps the server's preference. Later survivors only go into `all`.
        if (chosen == 0) chosen = index;
    }
    if (list) XFree(list);
    return chosen;
}

std::string WglExtensionString()
{
    // The two ARB names that the layer answers itself come first. Every word is followed by a
    // space, which the whole-word check on the multisample name relies on.
    std::string result = "WGL_ARB_extensions_string WGL_ARB_pixel_format ";
    const char* glx = glXQueryExtensionsString(LayerDisplay(), LayerScreen());
    std::string word;
    // Words are split on single spaces. An empty word from doubled spaces fails the prefix test
    // and is dropped.
    auto take = [&](const std::string& w) {
        if (w.rfind("GLX_", 0) == 0) result += "WGL_" + w.substr(4) + " ";
    };
    for (const char* p = glx ? glx : ""; *p; ++p) {
        if (*p == ' ') {
            take(word);
            word.clear();
        } else {
            word += *p;
        }
    }
    // The last word has no space after it, so it is taken after the loop.
    take(word);
    // GLX 1.4 has multisampling built in, without naming the extension.
    int major = 0, minor = 0;
    glXQueryVersion(LayerDisplay(), &major, &minor);
    // True for 1.4 or 2.0, false for 1.3.
    const bool glx14 = major > 1 || (major == 1 && minor >= 4);
    // Added only when the GLX list has not already produced the name, so it never appears twice.
    if (glx14 && result.find("WGL_ARB_multisample ") == std::string::npos) result += "WGL_ARB_multisample ";
    return result;
}

const char* LayerGetExtensionsString(HDC)
{
    // Built once and kept, so the returned pointer stays valid for the rest of the process.
    static const std::string text = WglExtensionString();
    return text.c_str();
}

// Stands in for wglChoosePixelFormatARB. Only the depth and sample requests affect the choice, and
// float attributes are ignored.
BOOL LayerChoosePixelFormat(HDC, const int* intAttributes, const FLOAT*, UINT maxFormats, int* formats,
                            UINT* formatCount)
{
    int depth = 16, sampleBuffers = 0, samples = 0;
    // The list is name/value pairs ended by a zero name. A null list keeps the defaults: 16-bit
    // depth, no multisampling.
    for (const int* a = intAttributes; a && a[0] != 0; a += 2) {
        switch (a[0]) {
        case WGL_DEPTH_BITS_ARB:
            depth = a[1];
            break;
        case WGL_SAMPLE_BUFFERS_ARB:
            sampleBuffers = a[1];
            break;
        case WGL_SAMPLES_ARB:
            samples = a[1];
            break;
        default:
            // Window, OpenGL and double buffering are always asked for; the
            // colour stays at 8 bits a channel whatever is asked; the
            // acceleration of a software renderer is not a reason to refuse.
            break;
        }
    }
    std::vector<int> found;
    Choose(depth, sampleBuffers, samples, &found);
    UINT n = 0;
    // Writes at most maxFormats numbers, in Choose's order. The count is capped at maxFormats even
    // when `formats` is null.
    for (int index : found) {
        if (n >= maxFormats) break;
        if (formats) formats[n] = index;
        ++n;
    }
    if (formatCount) *formatCount = n;
    // Succeeds only when at least one format was reported, so a maxFormats of 0 gives FALSE.
    return n > 0 ? TRUE : FALSE;
}

// Handed out instead of the override's own pointer, so each call follows whatever override is
// installed at that time. It gives null once the override is removed or lacks the entry.
const char* OverrideGetExtensions(HDC dc)
{
    return g_override && g_override->getExtensionsString ? g_override->getExtensionsString(dc) : nullptr;
}

// The window picture kept off-screen, and the driver's answers about it.
struct WindowImage {
    GLXPbuffer pbuffer = 0;
    CWnd* window = nullptr;
    int format = 0;
    int width = 0, height = 0;
};
// Only one image exists at a time. Making one for another window, format or size frees the old one
// first.
WindowImage g_windowImage;
// Lets a refused format fail fast. SetWindowImageFault resets this to 0, which no valid format
// uses, so that format is tried again afterwards.
int g_formatWithoutImage = 0;  // the last format the driver refused an image of
// Changed only by SetWindowImageFault. NoImage and CopyFails make the image calls fail as a
// refusing driver would.
WindowImageFault g_imageFault = WindowImageFault::Nothing;

// Raised by NoteXError while MakePbuffer has it installed as the X error handler.
bool g_xErrorSeen = false;
// Records the error instead of letting the previously installed handler see it.
int NoteXError(Display*, XErrorEvent*)
{
    g_xErrorSeen = true;
    return 0;
}

// Whole-word search in a space-separated list. In "GL_AB GL_A", the word GL_A first hits inside
// GL_AB, where the next character is B, and is then found at its own word. A null list mentions
// nothing.
bool Mentions(const char* list, const char* word)
{
    const size_t n = std::strlen(word);
    for (const char* p = list ? std::strstr(list, word) : nullptr; p; p = std::strstr(p + 1, word))
        if ((p == list || p[-1] == ' ') && (p[n] == ' ' || p[n] == '\0')) return true;
    return false;
}

// The framebuffer blit of GL 3.0 or of either extension, null without one
// (GLX hands out an entry point for any name, so the context is asked).
PFNGLBLITFRAMEBUFFERPROC BlitEntry()
{
    // Looked up once, with whatever context is current at the first call. Later calls return the
    // same pointer, even under another context.
    static bool asked = false;
    static PFNGLBLITFRAMEBUFFERPROC blit = nullptr;
    if (asked) return blit;
    asked = true;
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    const char* name = nullptr;
    // The version string begins with the major number, so "4.6 ..." selects the core name.
    if ((version && version[0] >= '3' && version[0] <= '9') || Mentions(extensions, "GL_ARB_framebuffer_object"))
        name = "glBlitFramebuffer";
    else if (Mentions(extensions, "GL_EXT_framebuffer_blit"))
        name = "glBlitFramebufferEXT";
    if (name) blit = reinterpret_cast<PFNGLBLITFRAMEBUFFERPROC>(glXGetProcAddressARB(
                  reinterpret_cast<const GLubyte*>(name)));
    return blit;
}

// A pbuffer of the format at this size; 0 when the format has none or the
// server refuses it (its X error caught here, not reported).
GLXPbuffer MakePbuffer(GLXFBConfig config, int width, int height)
{
    // Formats that cannot draw to pbuffers get none, without asking the server.
    if (!(Attribute(config, GLX_DRAWABLE_TYPE) & GLX_PBUFFER_BIT)) return 0;
    const int maxWidth = Attribute(config, GLX_MAX_PBUFFER_WIDTH), maxHeight = Attribute(config, GLX_MAX_PBUFFER_HEIGHT);
    // A reported maximum of 0 is treated as no limit.
    if ((maxWidth > 0 && width > maxWidth) || (maxHeight > 0 && height > maxHeight)) return 0;
    const int attributes[] = {GLX_PBUFFER_WIDTH, width, GLX_PBUFFER_HEIGHT, height, GLX_PRESERVED_CONTENTS, True,
                              GLX_LARGEST_PBUFFER, False, None};
    Display* display = LayerDisplay();
    // Syncing first flushes earlier requests, so their errors are not charged to this creation.
    // The sync after the call makes the creation's own error arrive while NoteXError is still
    // installed.
    XSync(display, False);
    g_xErrorSeen = false;
    XErrorHandler previous = XSetErrorHandler(NoteXError);
    GLXPbuffer pbuffer = glXCreatePbuffer(display, config, attributes);
    XSync(display, False);
    XSetErrorHandler(previous);
    // A handle can come back even though the server refused it. It is destroyed so that nothing
    // half-made is kept.
    if (g_xErrorSeen && pbuffer) {
        glXDestroyPbuffer(display, pbuffer);
        pbuffer = 0;
    }
    return g_xErrorSeen ? 0 : pbuffer;
}

// A format of the same colours, samples and buffering as `config` that
// draws to pbuffers without a depth, stencil or accumulation buffer (the
// image holds colours only); null when there is none.
GLXFBConfig ColourTwinOf(GLXFBConfig config)
{
    static const int same[] = {GLX_RED_SIZE,       GLX_GREEN_SIZE,  GLX_BLUE_SIZE,    GLX_ALPHA_SIZE,
                               GLX_SAMPLE_BUFFERS, GLX_SAMPLES,     GLX_DOUBLEBUFFER, GLX_RENDER_TYPE};
    static const int none[] = {GLX_DEPTH_SIZE, GLX_STENCIL_SIZE, GLX_ACCUM_RED_SIZE, GLX_ACCUM_GREEN_SIZE,
                               GLX_ACCUM_BLUE_SIZE, GLX_ACCUM_ALPHA_SIZE, GLX_AUX_BUFFERS};
    // Takes the first match in list order, so a display always gives the same twin for a given
    // format.
    for (GLXFBConfig c : Configs()) {
        if (!(Attribute(c, GLX_DRAWABLE_TYPE) & GLX_PBUFFER_BIT)) continue;
        bool fits = true;
        // Colours, sample counts and buffering must equal the window format's exactly, so the
        // image holds every sample of the window.
        for (int name : same) fits = fits && Attribute(c, name) == Attribute(config, name);
        for (int name : none) fits = fits && Attribute(c, name) == 0;
        if (fits) return c;
    }
    return nullptr;
}

// The size of the current window's drawable (its client area), whatever
// part of it the viewport covers; false without a current window.
bool CurrentWindowSize(int* width, int* height)
{
    // Needs a current DC that has a window and a current context. A client area with zero width or
    // height also gives false.
    if (!g_currentDc || !g_currentDc->window || !g_currentContext) return false;
    RECT r{};
    g_currentDc->window->GetClientRect(&r);
    *width = r.right - r.left;
    *height = r.bottom - r.top;
    return *width > 0 && *height > 0;
}

// The current window's kept image at this size, made when there is none; 0
// when the driver has none to offer.
GLXPbuffer ImageOfCurrentWindow(int width, int height)
{
    if (!g_currentDc || !g_currentContext || width <= 0 || height <= 0) return 0;
    const int format = g_currentContext->format;
    WindowImage& image = g_windowImage;
    // The same window, format and size reuses the existing pbuffer without asking the server.
    if (image.pbuffer && image.window == g_currentDc->window && image.format == format && image.width == width &&
        image.height == height)
        return image.pbuffer;
    // Whatever was kept before is freed first, so at most one pbuffer exists even when no new one
    // can be made.
    ReleaseWindowImage();
    // Gives up early when tests forbid images, when this format was already refused, or when the
    // current context has no framebuffer blit.
    if (g_imageFault == WindowImageFault::NoImage || format == g_formatWithoutImage || !BlitEntry()) return 0;
    // Without a depth buffer where the driver has such a twin of the window's
    // format: some 33 MB less at 1920 x 1080 with 4 samples.
    GLXFBConfig config = ConfigOf(format);
    GLXFBConfig twin = config ? ColourTwinOf(config) : nullptr;
    GLXPbuffer pbuffer = twin ? MakePbuffer(twin, width, height) : 0;
    // Falls back to the window's own format, depth buffer and all, when there is no twin or the
    // server refuses the twin's pbuffer.
    if (!pbuffer && config) pbuffer = MakePbuffer(config, width, height);
    if (!pbuffer) {
        // Remembered so that the next call for this format gives up without retrying. Only the
        // last refused format is held.
        g_formatWithoutImage = format;
        return 0;
    }
    image = WindowImage{pbuffer, g_currentDc->window, format, width, height};
    return pbuffer;
}

// Copies the colours (every sample), width x height from the bottom left,
// of the back buffer of `read` into that of `draw`, with the current context; the
// window drawn and read again afterwards, every state as it was.
bool CopyBackBuffer(GLXDrawable draw, GLXDrawable read, int width, int height)
{
    Display* display = LayerDisplay();
    // The window's own drawable, bound again afterwards whether or not the copy works.
    const Window window = NativeDrawable(g_currentDc->window);
    GLint readBuffer = GL_BACK, drawBuffer = GL_BACK;
    glGetIntegerv(GL_READ_BUFFER, &readBuffer);
    glGetIntegerv(GL_DRAW_BUFFER, &drawBuffer);
    const GLboolean scissored = glIsEnabled(GL_SCISSOR_TEST);
    // Drains earlier errors so that the check after the blit sees only its own.
    while (glGetError() != GL_NO_ERROR) {
    }
    // Binding draw and read to separate drawables lets one blit move data between the window and
    // the pbuffer. The read buffer, draw buffer and scissor were saved above because this binding
    // changes them, and they are restored below.
    bool copied = glXMakeContextCurrent(display, draw, read, g_currentContext->context);
    if (copied) {
        glReadBuffer(GL_BACK);
        glDrawBuffer(GL_BACK);
        // The scissor test would clip the blit, so it is off while copying.
        if (scissored) glDisable(GL_SCISSOR_TEST);
        // The same rectangle on both sides with GL_NEAREST is a plain copy without scaling, as a
        // blit between multisampled buffers requires.
        BlitEntry()(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        copied = glGetError() == GL_NO_ERROR;
    }
    // A failed rebind to the window reports failure even if the blit went through.
    if (!glXMakeContextCurrent(display, window, window, g_currentContext->context)) copied = false;
    glReadBuffer(static_cast<GLenum>(readBuffer));
    glDrawBuffer(static_cast<GLenum>(drawBuffer));
    if (scissored) glEnable(GL_SCISSOR_TEST);
    // Under CopyFails even a good copy reports failure, but only after all state has been
    // restored.
    return copied && g_imageFault != WindowImageFault::CopyFails;
}

}  // namespace

// Order: the window size, then the image (made or reused), then the copy from the window's back
// buffer into it. A failed copy frees the image, so a stale picture can never be put back.
bool KeepWindowImage()
{
    int width = 0, height = 0;
    if (!CurrentWindowSize(&width, &height)) return false;
    const GLXPbuffer image = ImageOfCurrentWindow(width, height);
    if (!image) return false;
    if (CopyBackBuffer(image, NativeDrawable(g_currentDc->window), width, height)) return true;
    ReleaseWindowImage();
    return false;
}

// Copies back only an image whose window, format and size match the present ones. A resize since
// the keep makes this return false without copying.
bool PutBackWindowImage()
{
    int width = 0, height = 0;
    const WindowImage& image = g_windowImage;
    if (!image.pbuffer || !CurrentWindowSize(&width, &height) || image.window != g_currentDc->window ||
        image.format != g_currentContext->format || image.width != width || image.height != height)
        return false;
    // Reads from the pbuffer and draws to the window, the reverse of KeepWindowImage.
    return CopyBackBuffer(NativeDrawable(g_currentDc->window), image.pbuffer, width, height);
}

void ReleaseWindowImage()
{
    if (g_windowImage.pbuffer) glXDestroyPbuffer(LayerDisplay(), g_windowImage.pbuffer);
    // Resetting the whole record also clears its key, so PutBackWindowImage fails until the next
    // keep.
    g_windowImage = WindowImage{};
}

void SetWindowImageFault(WindowImageFault fault)
{
    g_imageFault = fault;
    // Any change of fault clears the refused format, so every format is tried afresh.
    g_formatWithoutImage = 0;
    if (fault == WindowImageFault::NoImage) ReleaseWindowImage();
}

int ChoosePixelFormat(HDC, const PIXELFORMATDESCRIPTOR* wanted)
{
    // Only the descriptor's depth is used, and multisampling is never asked for. A null descriptor
    // asks for 16 bits.
    return Choose(wanted ? wanted->cDepthBits : 16, 0, 0);
}

int DescribePixelFormat(HDC, int format, UINT bytes, PIXELFORMATDESCRIPTOR* out)
{
    GLXFBConfig config = ConfigOf(format);
    if (!config) return 0;
    // A null or too-small descriptor is left alone, but the call still returns the format count,
    // so callers can ask for the count alone.
    if (out && bytes >= sizeof(PIXELFORMATDESCRIPTOR)) {
        std::memset(out, 0, sizeof *out);
        out->nSize = sizeof *out;
        out->nVersion = 1;
        out->dwFlags = PFD_SUPPORT_OPENGL;
        if (Attribute(config, GLX_DRAWABLE_TYPE) & GLX_WINDOW_BIT) out->dwFlags |= PFD_DRAW_TO_WINDOW;
        if (Attribute(config, GLX_DOUBLEBUFFER)) out->dwFlags |= PFD_DOUBLEBUFFER;
        out->iPixelType = PFD_TYPE_RGBA;
        out->cRedBits = static_cast<unsigned char>(Attribute(config, GLX_RED_SIZE));
        out->cGreenBits = static_cast<unsigned char>(Attribute(config, GLX_GREEN_SIZE));
        out->cBlueBits = static_cast<unsigned char>(Attribute(config, GLX_BLUE_SIZE));
        out->cAlphaBits = static_cast<unsigned char>(Attribute(config, GLX_ALPHA_SIZE));
        // The colour bits leave alpha out: 8 + 8 + 8 gives 24.
        out->cColorBits = static_cast<unsigned char>(out->cRedBits + out->cGreenBits + out->cBlueBits);
        // The shifts are fixed values, not read from the config.
        out->cRedShift = 16;
        out->cGreenShift = 8;
        out->cBlueShift = 0;
        out->cAccumRedBits = static_cast<unsigned char>(Attribute(config, GLX_ACCUM_RED_SIZE));
        out->cAccumGreenBits = static_cast<unsigned char>(Attribute(config, GLX_ACCUM_GREEN_SIZE));
        out->cAccumBlueBits = static_cast<unsigned char>(Attribute(config, GLX_ACCUM_BLUE_SIZE));
        out->cAccumAlphaBits = static_cast<unsigned char>(Attribute(config, GLX_ACCUM_ALPHA_SIZE));
        out->cAccumBits = static_cast<unsigned char>(out->cAccumRedBits + out->cAccumGreenBits +
                                                     out->cAccumBlueBits + out->cAccumAlphaBits);
        out->cDepthBits = static_cast<unsigned char>(Attribute(config, GLX_DEPTH_SIZE));
        out->cStencilBits = static_cast<unsigned char>(Attribute(config, GLX_STENCIL_SIZE));
        out->cAuxBuffers = static_cast<unsigned char>(Attribute(config, GLX_AUX_BUFFERS));
        out->iLayerType = PFD_MAIN_PLANE;
    }
    // Counts every listed format, including those Choose would never pick.
    return static_cast<int>(Configs().size());
}

BOOL SetPixelFormat(HDC dc, int format, const PIXELFORMATDESCRIPTOR*)
{
    if (!dc || !dc->window) return FALSE;
    const int current = NativePixelFormat(dc->window);
    // A format is set only once per window. Setting the same format again succeeds without any
    // work, and a different one fails.
    if (current != 0) return current == format ? TRUE : FALSE;
    GLXFBConfig config = ConfigOf(format);
    if (!config) return FALSE;
    XVisualInfo* visual = glXGetVisualFromFBConfig(LayerDisplay(), config);
    if (!visual) return FALSE;
    bool made = NativeCreateWithVisual(dc->window, format, visual);
    XFree(visual);
    return made ? TRUE : FALSE;
}

int GetPixelFormat(HDC dc)
{
    return dc ? NativePixelFormat(dc->window) : 0;
}

int PixelFormatSamples(int format)
{
    GLXFBConfig config = ConfigOf(format);
    if (!config || !Attribute(config, GLX_SAMPLE_BUFFERS)) return 0;
    return Attribute(config, GLX_SAMPLES);
}

HGLRC wglCreateContext(HDC dc)
{
    if (!dc) return nullptr;
    // Fails for a window without a format, since format 0 has no config.
    GLXFBConfig config = ConfigOf(NativePixelFormat(dc->window));
    if (!config) return nullptr;
    // Asks for direct rendering (the final True) and shares nothing with other contexts.
    GLXContext context = glXCreateNewContext(LayerDisplay(), config, GLX_RGBA_TYPE, nullptr, True);
    if (!context) return nullptr;
    // The stored format lets wglMakeCurrent check that later windows match this one.
    return new GlContext{context, NativePixelFormat(dc->window)};
}

BOOL wglMakeCurrent(HDC dc, HGLRC context)
{
    Display* display = LayerDisplay();
    if (!context) {
        // Releasing always succeeds and clears this thread's record, even when nothing was
        // current.
        glXMakeContextCurrent(display, None, None, nullptr);
        g_currentDc = nullptr;
        g_currentContext = nullptr;
        return TRUE;
    }
    if (!dc) return FALSE;
    Window drawable = NativeDrawable(dc->window);
    // Refuses a window that has no X drawable or whose format differs from the context's.
    if (drawable == 0 || NativePixelFormat(dc->window) != context->format) return FALSE;
    if (!glXMakeContextCurrent(display, drawable, drawable, context->context)) return FALSE;
    g_currentDc = dc;
    g_currentContext = context;
    // Only a successful bind updates the per-thread record and the window's last context.
    g_lastContextOfWindow[dc->window] = context;
    return TRUE;
}

BOOL wglDeleteContext(HGLRC context)
{
    if (!context) return FALSE;
    // Unbinds first when the context is current on this thread, so it is never destroyed while
    // bound here.
    if (g_currentContext == context) wglMakeCurrent(nullptr, nullptr);
    // Removes every window entry that points to this context, so GlMakeWindowContextCurrent never
    // binds a deleted one.
    for (auto it = g_lastContextOfWindow.begin(); it != g_lastContextOfWindow.end();) {
        if (it->second == context) it = g_lastContextOfWindow.erase(it);
        else ++it;
    }
    glXDestroyContext(LayerDisplay(), context->context);
    delete context;
    return TRUE;
}

HDC wglGetCurrentDC()
{
    return g_currentDc;
}

HGLRC wglGetCurrentContext()
{
    return g_currentContext;
}

PROC wglGetProcAddress(LPCSTR name)
{
    if (!name) return nullptr;
    // With an override installed, its answers replace the layer's. A missing extensions-string
    // entry gives null, and the chooser pointer is returned as it is, null included.
    if (std::strcmp(name, "wglGetExtensionsStringARB") == 0) {
        if (g_override)
            return g_override->getExtensionsString ? reinterpret_cast<PROC>(&OverrideGetExtensions) : nullptr;
        return reinterpret_cast<PROC>(&LayerGetExtensionsString);
    }
    if (std::strcmp(name, "wglChoosePixelFormatARB") == 0) {
        if (g_override) return reinterpret_cast<PROC>(g_override->choosePixelFormat);
        return reinterpret_cast<PROC>(&LayerChoosePixelFormat);
    }
    // GLX hands out a stub for any name; only GL entry points are real ones.
    if (std::strncmp(name, "gl", 2) != 0) return nullptr;
    return glXGetProcAddressARB(reinterpret_cast<const GLubyte*>(name));
}

BOOL SwapBuffers(HDC dc)
{
    if (!dc) return FALSE;
    Window drawable = NativeDrawable(dc->window);
    if (drawable == 0) return FALSE;
    // Does not check that any context is current; GLX swaps whatever the drawable holds.
    glXSwapBuffers(LayerDisplay(), drawable);
    return TRUE;
}

void SetWglDriverOverride(const WglDriverOverride* driver)
{
    g_override = driver;
}

// Binds the window's last context unless it is already current. A window that was never bound is
// left alone.
void GlMakeWindowContextCurrent(CWnd* window)
{
    auto it = g_lastContextOfWindow.find(window);
    if (it == g_lastContextOfWindow.end() || g_currentContext == it->second) return;
    if (g_currentDc && g_currentDc->window == window && g_currentContext == it->second) return;
    CClientDC dc(window);
    wglMakeCurrent(dc.m_hDC, it->second);
}

void GlForgetWindow(CWnd* window)
{
    // Drops the window's image, its current binding on this thread and its remembered context, so
    // none of them refers to the window afterwards.
    if (g_windowImage.window == window) ReleaseWindowImage();
    if (g_currentDc && g_currentDc->window == window) wglMakeCurrent(nullptr, nullptr);
    g_lastContextOfWindow.erase(window);
}

void GlWindowResized(CWnd* window)
{
    // Mesa's software path reads a window's size only after a swap: rebind
    // and swap once so the next frame is drawn at the new size (what the
    // window shows in between is undefined on every system anyway).
    if (!g_currentDc || g_currentDc->window != window || !g_currentContext) return;
    Display* display = LayerDisplay();
    Window drawable = NativeDrawable(window);
    // Lets pending X requests, such as the resize, complete before the context is bound again.
    glXWaitX();
    // Unbinding and then binding again makes the driver look at the drawable anew before the swap.
    glXMakeContextCurrent(display, None, None, nullptr);
    glXMakeContextCurrent(display, drawable, drawable, g_currentContext->context);
    glXSwapBuffers(display, drawable);
}
