/* The physical limit of the start-up on X11, for reference: plain xcb, a 158 x 240 window
 * mapped, its pixels put once when it is exposed, and the server's answer to a round trip after
 * them taken as the first frame. Reports like the game: the clock time to the descriptor in
 * ZOLDAN_FIRST_FRAME_FD, then it leaves. */
#include <xcb/xcb.h>

#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

enum { Width = 158, Height = 240 };

static void Report(void)
{
    const char* fd = getenv("ZOLDAN_FIRST_FRAME_FD");
    struct timespec now;
    char line[48];
    int n;
    if (!fd) return;
    clock_gettime(CLOCK_MONOTONIC, &now);
    n = snprintf(line, sizeof line, "%lld.%09ld\n", (long long)now.tv_sec, now.tv_nsec);
    if (write(atoi(fd), line, (size_t)n) != n) exit(1);
}

int main(void)
{
    static uint32_t pixels[Width * Height];
    xcb_connection_t* c = xcb_connect(NULL, NULL);
    const xcb_screen_t* screen;
    xcb_window_t window;
    xcb_gcontext_t gc;
    xcb_generic_event_t* event;
    uint32_t values[2];
    int i;
    if (xcb_connection_has_error(c)) return 1;
    screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    for (i = 0; i < Width * Height; ++i) pixels[i] = 0xc0c0c0;
    window = xcb_generate_id(c);
    values[0] = screen->black_pixel;
    values[1] = XCB_EVENT_MASK_EXPOSURE;
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, Width, Height, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, values);
    gc = xcb_generate_id(c);
    xcb_create_gc(c, gc, window, 0, NULL);
    xcb_map_window(c, window);
    xcb_flush(c);
    while ((event = xcb_wait_for_event(c))) {
        const int exposed = (event->response_type & 0x7f) == XCB_EXPOSE;
        free(event);
        if (!exposed) continue;
        xcb_put_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, window, gc, Width, Height, 0, 0, 0, screen->root_depth,
                      sizeof pixels, (const uint8_t*)pixels);
        free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), NULL));
        Report();
        break;
    }
    xcb_disconnect(c);
    return 0;
}
