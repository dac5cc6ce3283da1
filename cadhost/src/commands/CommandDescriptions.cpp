// A one-line description and the prompts of the editing, undo and session commands.
#include "commands/CommandDescriptions.h"

namespace cadhost {

// Supplies the help texts of the editing, undo and session commands as one constant table. Each
// entry joins a command name to a single-line summary and to its prompts, with line breaks inside
// the prompt text separating one prompt from the next. Nothing here ties an entry to the command's
// own code, so when a prompt or default changes there, the matching text has to be changed by
// hand.
const std::vector<CommandDescription>& editingCommandDescriptions() {
    // A function-local static is built on the first call and reused by later ones, and the
    // language makes that first construction safe between threads. The header promises the order
    // of the entries, so a new one must not be slipped in without updating that comment.
    static const std::vector<CommandDescription> descriptions = {
        {L"OPEN", L"Opens a DXF drawing in place of the current one",
         L"Save changes to NAME? [Yes/No/Cancel] <Yes>: (when there are unsaved changes)\n"
         L"Enter name of drawing to open: (.dxf is added when the name has no extension)"},
        {L"NEW", L"Starts a new empty drawing in place of the current one",
         L"Save changes to NAME? [Yes/No/Cancel] <Yes>: (when there are unsaved changes)"},
        {L"QUIT", L"Ends cadhost, asking first whether to save unsaved changes",
         L"Save changes to NAME? [Yes/No/Cancel] <Yes>: Yes saves to the drawing's file (a new "
         L"drawing asks for a name), No discards, Cancel returns to Command:"},
        {L"EXIT", L"Ends cadhost, as QUIT does", L"As QUIT."},
        {L"UNDO", L"Takes back a number of commands, sets a mark, or goes back to the last mark",
         L"Enter the number of operations to undo or [Mark/Back] <1>:\n"
         L"Back without a mark: This will undo everything. OK? [Yes/No] <Y>:"},
        {L"MOVE", L"Moves objects by a displacement",
         L"Select objects:\n"
         L"Specify base point or [Displacement] <Displacement>:\n"
         L"Specify second point or <use first point as displacement>:"},
        {L"ROTATE", L"Turns objects about a base point",
         L"Select objects:\nSpecify base point:\n"
         L"Specify rotation angle or [Copy/Reference] <0>: (degrees, or a point)\n"
         L"Reference: Specify the reference angle <0>: then Specify the new angle or [Points] "
         L"<0>:"},
        {L"SCALE", L"Scales objects about a base point",
         L"Select objects:\nSpecify base point:\n"
         L"Specify scale factor or [Copy/Reference] <1.0000>:\n"
         L"Reference: Specify reference length <1.0000>: then Specify new length or [Points] "
         L"<1.0000>:"},
        {L"MIRROR", L"Makes mirror images of objects in a line, keeping or erasing the source",
         L"Select objects:\nSpecify first point of mirror line:\n"
         L"Specify second point of mirror line:\nErase source objects? [Yes/No] <N>:"},
        {L"OFFSET", L"Makes parallels of lines, arcs, circles and polylines",
         L"Specify offset distance or [Through/Erase] <last distance or Through>:\n"
         L"Select object to offset or [Exit/Undo] <Exit>:\n"
         L"Specify point on side to offset or [Exit/Multiple/Undo] <Exit>: (with Through: "
         L"Specify through point ...)"},
        {L"LAYER", L"Makes, sets, switches on and off, freezes, thaws, colours and lists layers",
         L"Enter an option [?/Make/Set/New/ON/OFF/Color/Freeze/Thaw]: (until Enter)\n"
         L"each option then asks for a layer name or a comma-separated name list (* for all); "
         L"Color first asks for a colour name or number 1-255"},
    };
    // Callers get a reference to the shared table, not a copy. The entries hold bare pointers to
    // string literals, which last as long as the program, so nobody has to free them.
    return descriptions;
}

}  // namespace cadhost
