/*
 * Keeps one process-wide pair of callbacks and forwards offers and fetches to them, checking each
 * first because calling an empty std::function would throw.
 */
#include "platform/core/primary_selection.h"

namespace platform {
namespace {
HostPrimarySelection& host() {
    static HostPrimarySelection connected;
    return connected;
}
}  // namespace

void setHostPrimarySelection(HostPrimarySelection connect) {
    host() = std::move(connect);
}

void offerPrimarySelection(std::u16string_view text) {
    if (host().publish) host().publish(text);
}

std::optional<std::u16string> primarySelectionText() {
    if (!host().fetch) return std::nullopt;
    return host().fetch();
}

}  // namespace platform
