/* A weston module that gives the headless compositor a seat with a pointer
 * and a keyboard, as every desktop has:
 *
 *   weston --backend=headless-backend.so --modules=/path/to/weston_seat.so
 *
 * weston's headless backend has no input devices and so announces no
 * wl_seat. A desktop client then starts differently from the way it starts
 * for a user: it gets no keymap to compile (a real cost at start-up), and
 * GTK 3 even ends in assertions and exits soon after its first frame. The
 * seat has no device behind it; it only exists, with the compositor's
 * default keymap (weston.ini's [keyboard], or us). */

#include <libweston/libweston.h>
#include <libweston/zalloc.h>

#include <stdio.h>

/* Public symbols of libweston that its public header does not declare (the
 * backends use them); these are their signatures in libweston 10. */
void weston_seat_init(struct weston_seat* seat, struct weston_compositor* ec, const char* seat_name);
int weston_seat_init_pointer(struct weston_seat* seat);
int weston_seat_init_keyboard(struct weston_seat* seat, struct xkb_keymap* keymap);

WL_EXPORT int wet_module_init(struct weston_compositor* compositor, int* argc, char* argv[])
{
    (void)argc;
    (void)argv;
    struct weston_seat* seat = zalloc(sizeof *seat);
    if (!seat)
        return -1;
    weston_seat_init(seat, compositor, "default");
    if (weston_seat_init_pointer(seat) < 0 || weston_seat_init_keyboard(seat, NULL) < 0) {
        fprintf(stderr, "weston_seat: cannot give the seat a pointer and a keyboard\n");
        return -1;
    }
    return 0;
}
