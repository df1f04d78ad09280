// UIW_TABLE's drawing: every visible cell but the current one shows its record through the
// drawing copy of the record window. The copy has no host windows: it is shown the cell's
// record (its user function fills its fields) and its fields' texts are drawn in the cell.
#include "controls/list_focus.hpp"
#include "controls/table.hpp"

#include "host/window_system.hpp"

#include <algorithm>

EVENT_TYPE UIW_TABLE::Paint(const UI_EVENT& event, EVENT_TYPE ccode) {
    const EVENT_TYPE answer = UIW_WINDOW::Paint(event, ccode);
    host::WindowSystem* system = ScreenHost();
    if (!answer || !system || !systemHandle || recordCount <= 0)
        return answer;
    const host::Size size = system->QuerySize(systemHandle);
    const int cols = ColumnCount();
    const int shownRows = size.height / CellHeight() + 1;
    const int shownColumns = size.width / CellWidth() + 1;
    const int firstRow = firstRecord / cols;
    const int firstColumn = firstRecord % cols;
    const UI_PALETTE* palette = PaletteFor(ccode, 0);
    screenDisplay->BeginDrawing(systemHandle, 0, 0, size.width - 1, size.height - 1);
    // A header's strip runs along its whole side of the table; past the last column (row) it
    // shows the table, not more header.
    if (!EditsInPlace() && parentObject) {
        const UI_REGION end = CellRegion(recordCount - 1);
        const UI_PALETTE* around = parentObject->PaletteFor(ccode, 0);
        if (cols > 1 && end.right < size.width - 1)
            screenDisplay->DrawRectangle(systemHandle, end.right + 1, 0, size.width - 1,
                                         size.height - 1, around, 0, true, false, nullptr);
        if (cols == 1 && end.bottom < size.height - 1)
            screenDisplay->DrawRectangle(systemHandle, 0, end.bottom + 1, size.width - 1,
                                         size.height - 1, around, 0, true, false, nullptr);
    }
    for (int row = firstRow; row < firstRow + shownRows; ++row)
        for (int column = firstColumn; column < std::min(cols, firstColumn + shownColumns);
             ++column) {
            const long index = static_cast<long>(row) * cols + column;
            if (index >= recordCount)
                break;
            PaintCell(static_cast<int>(index), CellRegion(static_cast<int>(index)), palette);
        }
    if (EditsInPlace() && HasKeyboard() && RecordAt(currentRecord)) {
        const UI_REGION cell = CellRegion(currentRecord);
        DrawFocusOutline(screenDisplay, systemHandle,
                         {cell.left + 1, cell.top + 1, cell.right - 1, cell.bottom - 1},
                         PaletteFor(EV_CURRENT, 0), nullptr);
    }
    screenDisplay->EndDrawing(systemHandle);
    return answer;
}

void UIW_TABLE::PaintCell(int index, const UI_REGION& cell, const UI_PALETTE* palette) {
    if (tableFlags & TF_FRAMED)
        screenDisplay->DrawRectangle(systemHandle, cell.left, cell.top, cell.right, cell.bottom,
                                     palette, 1, false, false, nullptr);
    if ((index == currentRecord && EditsInPlace()) || !drawingRecord ||
        !drawingRecord->IsA(ID_WINDOW))
        return;
    drawingRecord->HandleEvent(RecordEvent(EV_SHOW_RECORD, index));
    auto* copy = static_cast<UIW_WINDOW*>(drawingRecord);
    // Fields sit in the cell as in the record window: 2 pixels in (1 for the frame, 1 spare).
    const int inset = (tableFlags & TF_FRAMED) ? 2 : 1;
    for (UI_WINDOW_OBJECT* field = copy->First(); field;
         field = static_cast<UI_WINDOW_OBJECT*>(field->Next())) {
        if (!(field->state & ST_PIXELS))
            field->ConvertRegion(field->storedRegion, false);
        const auto* text = static_cast<const char*>(field->Query(Q_GET_TEXT, nullptr, 0));
        if (!text || !*text)
            continue;
        const UI_REGION clip{
            std::max(cell.left, cell.left + inset + field->storedRegion.left), cell.top,
            std::min(cell.right - inset, cell.left + inset + field->storedRegion.right),
            cell.bottom};
        screenDisplay->DrawText(systemHandle, clip.left + 1, cell.top + inset, text, palette, -1,
                                false, false, &clip, field->fontIndex);
    }
}
