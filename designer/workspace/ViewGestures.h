#pragma once

namespace studio {

class DesignView;
class PageEditor;
class WorkAreaEditor;

// The view's presses, bands and keys act on the work area. A press first
// saves the page, as every choice of another object does.
void connectGestures(DesignView &view, WorkAreaEditor &workArea, PageEditor &editor);

} // namespace studio
