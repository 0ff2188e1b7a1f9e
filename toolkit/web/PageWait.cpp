// The one wait the page's program ever holds: a modal dialog's. Everything else returns to the
// page at once.
#include "toolkit/web/PageCalls.h"

#include <emscripten/emscripten.h>

EM_ASYNC_JS(int, zk_dialog_wait, (int id), { return await Module.page.dialogs.get(id).wait(); });

namespace tk::page {
int WaitForDialogEnd(int id) { return zk_dialog_wait(id); }
}
