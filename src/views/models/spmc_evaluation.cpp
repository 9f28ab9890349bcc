/*
 * Groups points by cluster label and writes one temperature's clusters as a text block to an
 * evaluation file, appending to it or replacing it. evaluateColumn walks point indices in the
 * order exchangeOrder gives for an ascending label comparison, and evaluationBlock prints the
 * resulting clusters under the temperature text. writeEvaluation returns what the file still holds
 * after a failure, and evaluationFailureText turns that into a message.
 */
#include "spmc_evaluation.h"

#include "output_file.h"
#include "replace_file.h"
#include "spmc_exchange_order.h"

#include <utility>

namespace spmc {

std::vector<Cluster> evaluateColumn(const std::vector<int>& labels) {
    const std::vector<size_t> order = exchangeOrder(labels, [](int a, int b) { return a < b; });
    std::vector<Cluster> clusters;
    for (size_t k = 0; k < order.size(); ++k) {
        const int label = labels[order[k]];
        // A new cluster starts whenever the label differs from the previous one in the order, so
        // only adjacent equal labels merge.
        if (clusters.empty() || clusters.back().label != label) clusters.push_back({label, 0, {}});
        Cluster& c = clusters.back();
        ++c.size;
        // Members are 1-based point numbers, each followed by ", ", the last one included.
        c.members += std::to_string(order[k] + 1);
        c.members += ", ";
    }
    return clusters;
}

std::string evaluationBlock(const std::string& tText, const std::vector<Cluster>& clusters) {
    std::string block = "\nTemperature = " + tText + "\n";
    for (const Cluster& c : clusters) {
        block += "Cluster Number = " + std::to_string(c.label) + ";  Cluster Size = " + std::to_string(c.size) +
                 "\n";
        block += "Members (points) = " + c.members + "\n";
    }
    return block;
}

namespace {

EvaluationWrite untouched(krv::Failure failure) { return {std::move(failure), EvaluationKept::Untouched}; }

EvaluationWrite append(const std::string& path, const std::string& bytes) {
    krv::OutputFile file(path, krv::OutputMode::Append);
    if (!file.isOpen()) return untouched(file.failure());
    // A block cut short by a full disk is taken back: the next evaluation
    // must not append after half a block.
    bool restored = false;
    krv::Failure failure = krv::appendWhole(file.fd(), bytes, file.size(), restored);
    const krv::Failure closing = file.close();
    // A close failure counts only when the write itself succeeded, and a cut-back done before it
    // can no longer be vouched for.
    if (!failure && closing) {
        // Written, but maybe not all of it kept.
        failure = closing;
        restored = false;
    }
    if (!failure) return EvaluationWrite();
    return {std::move(failure), restored ? EvaluationKept::CutBack : EvaluationKept::Unknown};
}

// What the file holds, by EvaluationKept, as the message's last sentence.
const char* const KEPT_TEXTS[] = {
    "",
    "\nWhat it held before is kept.",
    "\nIt was cut back to its length before this evaluation.",
    "\nIt could not be cut back and may end in a part of this evaluation.",
};

}  // namespace

EvaluationWrite writeEvaluation(const std::string& path, const std::string& block, bool replace) {
    if (!replace) return append(path, block);
    krv::Failure failure = krv::replaceFile(path, block);
    if (!failure) return EvaluationWrite();
    // A failed replace reports the earlier contents as kept.
    return {std::move(failure), EvaluationKept::Earlier};
}

std::string evaluationFailureText(const std::string& path, const EvaluationWrite& write) {
    if (!write.failure) return std::string();
    // Every failure kind except CannotOpen reads as "written".
    const char* what = write.failure.kind == krv::FailureKind::CannotOpen ? "opened" : "written";
    return "The evaluation file \"" + path + "\" could not be " + what + " (" + write.failure.reason() + ")." +
           KEPT_TEXTS[static_cast<int>(write.kept)];
}

}  // namespace spmc
