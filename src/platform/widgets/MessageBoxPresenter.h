#pragma once
// The message boxes on screen: the presenter the program installs for qel::ui::showMessage and askYesNo.
#include "platform/widgets/Messages.h"

namespace qel::ui {

class MessageBoxPresenter : public MessagePresenter {
public:
    MsgAnswer present(const Message& m) override;
};

}  // namespace qel::ui
