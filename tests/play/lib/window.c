/* Does to a window what a desktop does, where the tests have no desktop of their own:
 *
 *     window drop WINDOW PATH
 *     window close WINDOW
 *
 * A drop is made as a file manager makes it, by the X drag-and-drop protocol: the file's address is offered as a list
 * of addresses, the pointer rests over the window, the file is dropped, its address handed over when the window asks
 * for it, and the window's word awaited that it is done. It ends with status 0 once the window has taken the drop, and
 * 1 if it refused it or said nothing within ten seconds.
 *
 * A close is the window manager's request to close the window, as its close button sends it.
 */
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/select.h>

enum { LATEST_VERSION = 5, PATIENCE_SECONDS = 10 };

static Display* display;
static Window source, target;

static Atom atom(const char* name) { return XInternAtom(display, name, False); }

static void send(const char* message, long second, long third, long fourth, long fifth) {
    XEvent event = {0};
    event.xclient.type = ClientMessage;
    event.xclient.window = target;
    event.xclient.message_type = atom(message);
    event.xclient.format = 32;
    event.xclient.data.l[0] = (long)source;
    event.xclient.data.l[1] = second;
    event.xclient.data.l[2] = third;
    event.xclient.data.l[3] = fourth;
    event.xclient.data.l[4] = fifth;
    XSendEvent(display, target, False, NoEventMask, &event);
    XFlush(display);
}

/* The next event, or 0 when none has come in time. */
static int nextEvent(XEvent* event) {
    while (!XPending(display)) {
        fd_set readable;
        FD_ZERO(&readable);
        FD_SET(ConnectionNumber(display), &readable);
        struct timeval patience = {PATIENCE_SECONDS, 0};
        if (select(ConnectionNumber(display) + 1, &readable, NULL, NULL, &patience) <= 0) return 0;
    }
    XNextEvent(display, event);
    return 1;
}

static long versionOfTarget(void) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* value = NULL;
    long version = 0;
    if (XGetWindowProperty(display, target, atom("XdndAware"), 0, 1, False, XA_ATOM, &type, &format, &count, &after,
                           &value) == Success &&
        value && count == 1)
        version = (long)*(Atom*)value;
    if (value) XFree(value);
    return version < LATEST_VERSION ? version : LATEST_VERSION;
}

static void handOver(const XSelectionRequestEvent* request, const char* uris) {
    XEvent reply = {0};
    reply.xselection.type = SelectionNotify;
    reply.xselection.requestor = request->requestor;
    reply.xselection.selection = request->selection;
    reply.xselection.target = request->target;
    reply.xselection.time = request->time;
    reply.xselection.property = None;
    if (request->target == atom("text/uri-list")) {
        XChangeProperty(display, request->requestor, request->property, request->target, 8, PropModeReplace,
                        (const unsigned char*)uris, (int)strlen(uris));
        reply.xselection.property = request->property;
    }
    XSendEvent(display, request->requestor, False, NoEventMask, &reply);
    XFlush(display);
}

static int drop(const char* path) {
    char uris[4096];
    snprintf(uris, sizeof uris, "file://%s\r\n", path);

    const long version = versionOfTarget();
    if (version == 0) {
        fprintf(stderr, "the window takes no drops\n");
        return 1;
    }
    source = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    XSetSelectionOwner(display, atom("XdndSelection"), source, CurrentTime);

    const int x = 100, y = 100;
    send("XdndEnter", version << 24, (long)atom("text/uri-list"), None, None);
    send("XdndPosition", 0, (x << 16) | y, CurrentTime, (long)atom("XdndActionCopy"));
    for (XEvent event; nextEvent(&event);) {
        if (event.type == SelectionRequest) {
            handOver(&event.xselectionrequest, uris);
        } else if (event.type == ClientMessage && event.xclient.message_type == atom("XdndStatus")) {
            if (!(event.xclient.data.l[1] & 1)) {
                fprintf(stderr, "the window refused the drop\n");
                send("XdndLeave", 0, 0, 0, 0);
                return 1;
            }
            send("XdndDrop", 0, CurrentTime, 0, 0);
        } else if (event.type == ClientMessage && event.xclient.message_type == atom("XdndFinished")) {
            return 0;
        }
    }
    fprintf(stderr, "the window said nothing of the drop\n");
    return 1;
}

static int closeWindow(void) {
    XEvent event = {0};
    event.xclient.type = ClientMessage;
    event.xclient.window = target;
    event.xclient.message_type = atom("WM_PROTOCOLS");
    event.xclient.format = 32;
    event.xclient.data.l[0] = (long)atom("WM_DELETE_WINDOW");
    event.xclient.data.l[1] = CurrentTime;
    /* The server drops what a client sent just before it went and has not yet been read, so the tool waits for the
     * server to have taken the request. */
    const Status sent = XSendEvent(display, target, False, NoEventMask, &event);
    XSync(display, False);
    if (!sent) fprintf(stderr, "the close could not be sent\n");
    return sent ? 0 : 1;
}

int main(int argc, char** argv) {
    const int dropping = argc == 4 && strcmp(argv[1], "drop") == 0;
    const int closing = argc == 3 && strcmp(argv[1], "close") == 0;
    if (!(dropping || closing) || !(display = XOpenDisplay(NULL))) {
        fprintf(stderr, "usage: window drop WINDOW PATH, or window close WINDOW, with a display\n");
        return 1;
    }
    target = (Window)strtoul(argv[2], NULL, 0);
    return dropping ? drop(argv[3]) : closeWindow();
}
