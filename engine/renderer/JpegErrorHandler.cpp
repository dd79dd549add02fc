/*
 * Turns libjpeg's fatal errors, which by default end the process, into a longjmp to handler->jump,
 * and silences its messages.
 */
#include "engine/renderer/JpegErrorHandler.h"

#include <type_traits>

namespace {

// JpegErrorExit casts the manager's address back to the handler, which relies on this layout.
static_assert(std::is_standard_layout_v<JpegErrorHandler>);

[[noreturn]] void JpegErrorExit(j_common_ptr cinfo)
{
    auto* handler = reinterpret_cast<JpegErrorHandler*>(cinfo->err);
    handler->failed = true;
    handler->code = cinfo->err->msg_code;
    std::longjmp(handler->jump, 1);
}

void JpegOutputMessage(j_common_ptr) {}

}  // namespace

jpeg_error_mgr* JpegErrorHandler::Install()
{
    // This fills in the default hooks, so the overrides must follow it.
    jpeg_std_error(&manager);
    manager.error_exit = JpegErrorExit;
    manager.output_message = JpegOutputMessage;
    failed = false;
    code = 0;
    return &manager;
}
