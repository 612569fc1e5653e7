#pragma once
// The message boxes on screen: the presenter the program installs for qel::ui::showMessage and askYesNo.
#include "platform/widgets/Messages.h"

namespace qel::ui {

// Pixels a title bar takes besides its text (the window's icon and buttons), made room for in every box.
inline constexpr int kTitleBarAllowance = 120;

class MessageBoxPresenter : public MessagePresenter {
public:
    MsgAnswer present(const Message& m) override;
};

}  // namespace qel::ui
