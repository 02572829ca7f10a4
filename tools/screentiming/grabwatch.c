// Watches the root window and prints each change of its drawn content: the wall-clock ms at which the
// grab that saw it began, the changed pixels, the ms since the grab before, and the changed area.
// Ends after quiet_ms without a change of at least min_px pixels that follows one, or after
// timeout_ms. Times a keystroke or click (xdotool) to the drawn result, from outside the program.
// Build: cc -O2 -o grabwatch grabwatch.c -lX11
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

static double now_ms(void)
{
    struct timespec t;
    clock_gettime(CLOCK_REALTIME, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

int main(int argc, char** argv)
{
    if (argc < 4) {
        fprintf(stderr, "usage: grabwatch timeout_ms quiet_ms min_px\n");
        return 2;
    }
    const double timeout = atof(argv[1]), quiet = atof(argv[2]);
    const long minPx = atol(argv[3]);
    Display* d = XOpenDisplay(NULL);
    if (!d)
        return 2;
    Window root = DefaultRootWindow(d);
    XWindowAttributes a;
    XGetWindowAttributes(d, root, &a);
    const size_t n = (size_t)a.width * a.height;
    unsigned* prev = malloc(n * 4);
    XImage* im = XGetImage(d, root, 0, 0, a.width, a.height, AllPlanes, ZPixmap);
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            prev[(size_t)y * a.width + x] = ((const unsigned*)im->data)[(size_t)y * (im->bytes_per_line / 4) + x] & 0xffffff;
    XDestroyImage(im);
    const double start = now_ms();
    double lastBig = -1, prevGrab = start;
    printf("start %.1f\n", start);
    fflush(stdout);
    for (;;) {
        const double t0 = now_ms();
        im = XGetImage(d, root, 0, 0, a.width, a.height, AllPlanes, ZPixmap);
        const double t = now_ms();
        long diff = 0;
        int x0 = a.width, y0 = a.height, x1 = -1, y1 = -1;
        const unsigned* px = (const unsigned*)im->data;
        const int stride = im->bytes_per_line / 4;
        for (int y = 0; y < a.height; ++y)
            for (int x = 0; x < a.width; ++x) {
                const unsigned v = px[(size_t)y * stride + x] & 0xffffff;
                if (v != prev[(size_t)y * a.width + x]) {
                    prev[(size_t)y * a.width + x] = v;
                    ++diff;
                    if (x < x0) x0 = x;
                    if (x > x1) x1 = x;
                    if (y < y0) y0 = y;
                    if (y > y1) y1 = y;
                }
            }
        XDestroyImage(im);
        const double since = t0 - prevGrab;
        prevGrab = t0;
        if (diff) {
            // The grab began at t0: the change was drawn between the previous grab's end and t0.
            printf("change %.1f %ld %.1f %dx%d+%d+%d\n", t0, diff, since, x1 - x0 + 1, y1 - y0 + 1, x0, y0);
            fflush(stdout);
            if (diff >= minPx)
                lastBig = t;
        }
        if (lastBig > 0 && t - lastBig > quiet)
            break;
        if (t - start > timeout)
            break;
    }
    printf("end %.1f\n", now_ms());
    return 0;
}
