#pragma once

#include "Tool.h"

namespace studio {

// Broadcasts the controller search from the local addresses; the answers
// go to `taker`. When the answer port cannot be opened the user is told why.
void findController(const ToolContext &context, ControllerFinder::AnswerTaker taker);

// The search button of the page's host box "主 机   IP:".
class ControllerSearchTool : public Tool {
    Q_OBJECT
public:
    explicit ControllerSearchTool(const ToolContext &context);
};

} // namespace studio
