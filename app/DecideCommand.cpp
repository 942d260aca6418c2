/*
 * Reads one position from a stream, lets a level choose its play and prints that play as JSON. Run
 * handles the input, the refusal and the exit status; Answer handles the choice and its text.
 */
#include "app/DecideCommand.h"

#include <istream>
#include <ostream>

#include "rules/JsonWriter.h"
#include "rules/LevelPlayer.h"
#include "rules/PublicView.h"

namespace scopa {

std::string DecideCommand::Answer(OpponentLevel level, const DecidePosition& position) {
    PublicView view = PublicView::Of(position.match, position.seat);
    ExpertChoice play = LevelPlayer::Choose(level, view, ExpertPlayer::SourceFor(view));
    std::string out = "{\"card\":";
    JsonWriter::AppendEscaped(out, play.id.name());
    out += ",\"takes\":[";
    // `taken` holds indexes into the view's table, not cards, so each is looked up for its name.
    for (size_t i = 0; i < play.taken.size(); ++i) {
        if (i) out += ',';
        JsonWriter::AppendEscaped(out, view.table()[static_cast<size_t>(play.taken[i])].name());
    }
    return out + "]}";
}

int DecideCommand::Run(OpponentLevel level, std::istream& in, std::ostream& out, std::ostream& err) {
    // One byte past the limit is enough to tell that the text is too long.
    std::string text(DecidePosition::kMaxBytes + 1, '\0');
    // A text shorter than the buffer puts the stream in a failed state, which is expected: gcount
    // tells how much arrived.
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<size_t>(in.gcount()));
    std::string error;
    auto position = DecidePosition::Read(text, error);
    if (!position) {
        err << "scopa: --decide: " << error << "\n";
        return 2;
    }
    out << Answer(level, *position) << "\n" << std::flush;
    return 0;
}

}  // namespace scopa
