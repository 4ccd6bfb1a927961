/*
 * Builds two constant tables of window attributes, for colour and monochrome displays, and picks
 * one by the display flag in Layout. Both tables copy the same constants, so changing one of these
 * alters both displays. Only the background and check mark values are written separately in each
 * table.
 */
#include "shell/base/looks.h"

#include "shell/base/screen_layout.h"

namespace zor {

namespace {

// {window, field, selected, grey, frame}
constexpr kit::Look kDialog{0x70, 0x30, 0x47, 0x34, 0x71};
constexpr kit::Look kQuestion{0x70, 0x30, 0x47, 0x34, 0x70};
// The same as kDialog but for the frame byte, 0x74 in place of 0x71.
constexpr kit::Look kWarning{0x70, 0x30, 0x47, 0x34, 0x74};
constexpr kit::Look kFileDialog{0x71, 0x30, 0x47, 0x34, 0x71};
constexpr kit::Look kInnerList{0x71, 0x17, 0x47, 0x34, 0x71};
constexpr kit::Look kFlagDialog{0x30, 0x30, 0x47, 0x34, 0x71};
constexpr kit::Look kCommentBox{0x17, 0x17, 0x47, 0x34, 0x17};
constexpr kit::Look kMessage{0x70, 0x70, 0x47, 0x34, 0x74};
// Selected equals window and field (0x70), so a selected entry would look like the rest.
constexpr kit::Look kNotice{0x70, 0x70, 0x70, 0x34, 0x71};
constexpr kit::Look kIndicator{0x17, 0x17, 0x70, 0x34, 0x17};

} // namespace

// Designated initializers must keep the order in which Looks declares its members.
const Looks kColourLooks = {
    .dialog = kDialog,
    .question = kQuestion,
    .warning = kWarning,
    .file_dialog = kFileDialog,
    .inner_list = kInnerList,
    .flag_dialog = kFlagDialog,
    .comment_box = kCommentBox,
    .message = kMessage,
    .notice = kNotice,
    .indicator = kIndicator,
    .background = {0x70, 0x17, 0x70, 0x34, 0x70},
    .check_mark = 0x34,
};

// Only the background window and the check marks choose their own attributes on a monochrome
// display.
const Looks kMonochromeLooks = {
    .dialog = kDialog,
    .question = kQuestion,
    .warning = kWarning,
    .file_dialog = kFileDialog,
    .inner_list = kInnerList,
    .flag_dialog = kFlagDialog,
    .comment_box = kCommentBox,
    .message = kMessage,
    .notice = kNotice,
    .indicator = kIndicator,
    .background = {0x07, 0x17, 0x70, 0x34, 0x07},
    .check_mark = 0x74,
};

// The flag is read on each call, so a reference kept across a change of it still names the earlier
// table.
const Looks& screen_looks() {
    return Layout.colour_display ? kColourLooks : kMonochromeLooks;
}

} // namespace zor
