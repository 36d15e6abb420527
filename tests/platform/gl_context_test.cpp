// Pixel formats, contexts and buffer swaps on a real window.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gl_context.h"
#include "platform/window.h"
#include "tests/support/gl_dialog.h"

namespace {

TEST(PixelFormats, AreNumberedFromOneAndDescribed)
{
    PIXELFORMATDESCRIPTOR pfd{};
    const int count = DescribePixelFormat(nullptr, 1, sizeof pfd, &pfd);
    ASSERT_GT(count, 0);
    EXPECT_EQ(DescribePixelFormat(nullptr, 0, sizeof pfd, &pfd), 0);
    EXPECT_EQ(DescribePixelFormat(nullptr, count + 1, sizeof pfd, &pfd), 0);

    PIXELFORMATDESCRIPTOR wanted{};
    wanted.cDepthBits = 16;
    const int chosen = ChoosePixelFormat(nullptr, &wanted);
    ASSERT_GE(chosen, 1);
    ASSERT_LE(chosen, count);
    PIXELFORMATDESCRIPTOR got{};
    ASSERT_EQ(DescribePixelFormat(nullptr, chosen, sizeof got, &got), count);
    EXPECT_GE(got.cRedBits, 8);
    EXPECT_GE(got.cGreenBits, 8);
    EXPECT_GE(got.cBlueBits, 8);
    EXPECT_GE(got.cDepthBits, 16);
    EXPECT_TRUE(got.dwFlags & PFD_DOUBLEBUFFER);
    EXPECT_TRUE(got.dwFlags & PFD_DRAW_TO_WINDOW);
    EXPECT_EQ(PixelFormatSamples(chosen), 0);
}

TEST(PixelFormats, TheWglExtensionsAnswerFromGlx)
{
    // The extension functions are looked up by name; their extension list must name
    // WGL_ARB_pixel_format, with its trailing separator, and no GLX_ names.
    auto get = reinterpret_cast<PFNWGLGETEXTENSIONSSTRINGARBPROC>(wglGetProcAddress("wglGetExtensionsStringARB"));
    ASSERT_NE(get, nullptr);
    const std::string list = get(nullptr);
    EXPECT_NE(list.find("WGL_ARB_pixel_format "), std::string::npos);
    EXPECT_EQ(list.find("GLX_"), std::string::npos);

    auto choose = reinterpret_cast<PFNWGLCHOOSEPIXELFORMATARBPROC>(wglGetProcAddress("wglChoosePixelFormatARB"));
    ASSERT_NE(choose, nullptr);
    // Attribute and value pairs ending in a zero pair, asking for a double-buffered window format
    // with a 16-bit depth and two samples.
    const int attributes[] = {WGL_DRAW_TO_WINDOW_ARB, 1, WGL_DEPTH_BITS_ARB, 16, WGL_DOUBLE_BUFFER_ARB, 1,
                              WGL_SAMPLE_BUFFERS_ARB, 1, WGL_SAMPLES_ARB, 2, 0, 0};
    int format = 0;
    UINT count = 0;
    // A multisampled format may not be on offer, so both answers pass: one format with at least
    // two samples, or a failure with a count of 0.
    if (choose(nullptr, attributes, nullptr, 1, &format, &count)) {
        ASSERT_EQ(count, 1u);
        EXPECT_GE(PixelFormatSamples(format), 2);
    } else {
        EXPECT_EQ(count, 0u);
    }
    EXPECT_EQ(wglGetProcAddress("wglNoSuchFunction"), nullptr);
}

TEST(GlContexts, ADialogDrawsAndSwapsAtItsFullSize)
{
    // The callback runs while the dialog's own context is current on its device context, as the
    // two checks after the SetPixelFormat call show.
    GlTestDialog dialog(320, 200, [](GlTestDialog& d) {
        EXPECT_EQ(GetPixelFormat(d.Dc()), d.PixelFormat());
        PIXELFORMATDESCRIPTOR pfd{};
        pfd.cDepthBits = 16;
        // The index is always different from the format already set (2 when it is 1, else 1), so
        // this is a real attempt to change it.
        EXPECT_FALSE(SetPixelFormat(d.Dc(), d.PixelFormat() == 1 ? 2 : 1, &pfd));  // fixed once set
        EXPECT_EQ(wglGetCurrentDC(), d.Dc());
        EXPECT_EQ(wglGetCurrentContext(), d.Context());
        // Drawn and read back at once, outside any paint message.
        glClearColor(0.25f, 0.5f, 0.75f, 0.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        float pixel[3] = {0, 0, 0};
        glReadBuffer(GL_BACK);
        // (319, 199) is the last pixel of a 320 by 200 buffer, so the clear colour there shows
        // that the buffer covers the dialog's full size; the tolerance is one 8-bit step.
        glReadPixels(319, 199, 1, 1, GL_RGB, GL_FLOAT, pixel);
        EXPECT_NEAR(pixel[0], 0.25f, 1.0f / 255);
        EXPECT_NEAR(pixel[1], 0.5f, 1.0f / 255);
        EXPECT_NEAR(pixel[2], 0.75f, 1.0f / 255);
        EXPECT_TRUE(SwapBuffers(d.Dc()));
        // The context then outlives the dialog: after DoModal it is no longer current, and the
        // test deletes it itself.
        d.KeepContext();
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_NE(dialog.Context(), nullptr);
    EXPECT_EQ(wglGetCurrentContext(), nullptr);  // released with its window
    EXPECT_TRUE(wglDeleteContext(dialog.Context()));
}

// The back buffer kept off-screen and put back: the same pixels over a
// cleared buffer, the read and draw buffers and the scissor test as they
// were; nothing to put back after a release, or where the driver offers no
// image or its copies fail.
TEST(GlContexts, AKeptWindowImageComesBackPixelForPixel)
{
    GlTestDialog dialog(320, 200, [](GlTestDialog&) {
        auto readBack = [] {
            std::vector<unsigned char> pixels(320 * 200 * 3);
            glReadBuffer(GL_BACK);
            glReadPixels(0, 0, 320, 200, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
            return pixels;
        };
        glClearColor(0.1f, 0.6f, 0.3f, 0.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glEnable(GL_SCISSOR_TEST);
        // A 101 by 77 rectangle gets a second colour, so the saved picture has two regions and a
        // partial put-back would show.
        glScissor(40, 30, 101, 77);
        glClearColor(0.9f, 0.2f, 0.5f, 0.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        const std::vector<unsigned char> picture = readBack();

        // After the keep, the buffer is wiped with the scissor off; the scissor is then switched
        // back on and the read buffer set to GL_FRONT, so the put-back must still cover the whole
        // window and leave both settings as they were.
        ASSERT_TRUE(KeepWindowImage());
        glDisable(GL_SCISSOR_TEST);
        glClearColor(1.0f, 0.0f, 1.0f, 0.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glEnable(GL_SCISSOR_TEST);
        glReadBuffer(GL_FRONT);
        ASSERT_TRUE(PutBackWindowImage());
        GLint readBuffer = 0, drawBuffer = 0;
        glGetIntegerv(GL_READ_BUFFER, &readBuffer);
        glGetIntegerv(GL_DRAW_BUFFER, &drawBuffer);
        EXPECT_EQ(readBuffer, GL_FRONT);
        EXPECT_EQ(drawBuffer, GL_BACK);
        EXPECT_TRUE(glIsEnabled(GL_SCISSOR_TEST));
        glDisable(GL_SCISSOR_TEST);
        EXPECT_TRUE(readBack() == picture) << "the whole picture, the scissored part too";

        // Once released, the kept image is gone and there is nothing to put back.
        ReleaseWindowImage();
        EXPECT_FALSE(PutBackWindowImage());
        // Each injected fault makes both the keep and the put-back fail.
        for (WindowImageFault fault : {WindowImageFault::NoImage, WindowImageFault::CopyFails}) {
            SetWindowImageFault(fault);
            EXPECT_FALSE(KeepWindowImage());
            EXPECT_FALSE(PutBackWindowImage());
        }
        // Nothing clears the injected fault, so keeping works once more.
        SetWindowImageFault(WindowImageFault::Nothing);
        EXPECT_TRUE(KeepWindowImage()) << "offered again";
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
}

TEST(GlContexts, NoFormatNoContext)
{
    // With no device context and no format, creating a context, swapping buffers and setting a
    // format each fail.
    EXPECT_EQ(wglCreateContext(nullptr), nullptr);
    EXPECT_FALSE(SwapBuffers(nullptr));
    EXPECT_FALSE(SetPixelFormat(nullptr, 1, nullptr));
}

}  // namespace
