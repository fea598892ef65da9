/*
 * Builds the binary parse tree of a reduced formula and flattens it into the opcode array.
 * Recursive descent runs over three binary levels (+ and -, * and /, ^) and then atoms; each level
 * cuts its text through LevelTree. Every node comes from NewVoidNode, which counts live nodes and
 * can be made to fail after a set number of allocations, clearing memoryOK. Each builder frees its
 * partial tree with killTree before returning nullptr.
 */
#include "formula/parse_tree.h"

#include <array>
#include <new>

#include "formula/text_reduction.h"

namespace ondivex {

bool memoryOK = true;

namespace {

// Counts down in NewVoidNode: 3 makes the third allocation fail, and later ones succeed again.
int32_t nodesUntilFailure = 0;  // 0: never fail
int32_t liveNodes = 0;

using LevelBuilder = binOperator* (*)(std::string_view);

// The shared method of the three binary levels: the text is cut at every separator of
// the level met outside parentheses, scanning from the right, so that the leftmost
// separator ends up at the bottom of the left spine (left-associative).
binOperator* LevelTree(std::string_view text, std::string_view separators, LevelBuilder lower,
                       bool negateFirst) {
  binOperator* result = nullptr;
  binOperator* last = nullptr;
  int depth = 0;
  std::size_t pieceEnd = text.size();  // the right piece is text[i + 1, pieceEnd)
  // i-- > 0 walks i from size − 1 down to 0 without unsigned wrap-around.
  for (std::size_t i = text.size(); i-- > 0;) {
    const char c = text[i];
    if (c == ')') {
      ++depth;
    } else if (c == '(') {
      --depth;
    } else if (depth == 0 && separators.find(c) != std::string_view::npos) {
      binOperator* node = SimpleNode(c);
      if (node == nullptr) {
        killTree(result);
        return nullptr;
      }
      // The rightmost separator becomes the root and each further one hangs as arg1 of the
      // previous: "a-b+c" gives + with arg2 c and arg1 a node -, whose arg2 is b and arg1 a.
      if (last == nullptr) {
        result = node;
      } else {
        last->arg1 = node;
      }
      last = node;
      node->arg2 = lower(text.substr(i + 1, pieceEnd - i - 1));
      if (node->arg2 == nullptr) {
        killTree(result);
        return nullptr;
      }
      pieceEnd = i;
    }
  }
  binOperator* leftmost = lower(text.substr(0, pieceEnd));
  if (leftmost == nullptr) {
    killTree(result);
    return nullptr;
  }
  if (last == nullptr) {
    result = leftmost;
  } else {
    last->arg1 = leftmost;
  }

  if (negateFirst) {
    if (last != nullptr) {
      // A leading '#' negates only the leftmost piece: '+' becomes '>' and '-' becomes '<',
      // opcodes 70 and 71, which compute -a + b and -a - b with a the arg1.
      last->maneuver = last->maneuver == '+' ? '>' : '<';
    } else {
      // With no separator, a '#' node wraps the whole result.
      binOperator* negation = SimpleNode('#');
      if (negation == nullptr) {
        killTree(result);
        return nullptr;
      }
      negation->arg1 = result;
      result = negation;
    }
  }
  return result;
}

}  // namespace

binOperator* NewVoidNode() {
  if (nodesUntilFailure > 0 && --nodesUntilFailure == 0) {
    memoryOK = false;
    return nullptr;
  }
  binOperator* node = new (std::nothrow) binOperator{};
  if (node == nullptr) {
    memoryOK = false;
    return nullptr;
  }
  ++liveNodes;
  return node;
}

binOperator* SimpleNode(char a) {
  binOperator* node = NewVoidNode();
  if (node != nullptr) node->maneuver = a;
  return node;
}

binOperator* ExpressionTree(std::string_view theText) {
  // Only a '#' at the very front is read as negating the first term.
  const bool negated = !theText.empty() && theText.front() == '#';
  if (negated) theText.remove_prefix(1);
  return LevelTree(theText, "+-", TermTree, negated);
}

binOperator* TermTree(std::string_view theText) {
  return LevelTree(theText, "*/", FactorTree, false);
}

binOperator* FactorTree(std::string_view theText) {
  return LevelTree(theText, "^", AtomTree, false);
}

binOperator* AtomTree(std::string_view theText) {
  if (theText.empty()) return nullptr;
  const char first = theText.front();
  if (first == '(') {
    // The bracketed text is parsed again from the top level.
    if (theText.size() < 2 || theText.back() != ')') return nullptr;
    return ExpressionTree(theText.substr(1, theText.size() - 2));
  }
  if (valueSymbolsList.find(first) != std::string_view::npos) {
    // A value symbol must stand alone; longer text starting with one is refused.
    return theText.size() == 1 ? SimpleNode(first) : nullptr;
  }
  if (first >= 'A' && first <= 'Z') {
    // An upper-case letter starts "F(...)"; an empty argument passes this test but fails in
    // ExpressionTree.
    if (theText.size() < 3 || theText[1] != '(' || theText.back() != ')') return nullptr;
    binOperator* node = SimpleNode(first);
    if (node == nullptr) return nullptr;
    node->arg1 = ExpressionTree(theText.substr(2, theText.size() - 3));
    if (node->arg1 == nullptr) {
      killTree(node);
      return nullptr;
    }
    return node;
  }
  return nullptr;
}

void killTree(binOperator*& node) {
  if (node == nullptr) return;
  // Children are saved and detached before delete, then freed; clearing node through the reference
  // leaves the caller's pointer nullptr.
  binOperator* first = node->arg1;
  binOperator* second = node->arg2;
  node->arg1 = nullptr;
  node->arg2 = nullptr;
  delete node;
  --liveNodes;
  killTree(first);
  killTree(second);
  node = nullptr;
}

uint8_t ConvertChar(char aChar) {
  constexpr std::string_view specialChars = "+-*/^#><";
  const std::size_t position = specialChars.find(aChar);
  // The operators map to 64..71 in specialChars order; codes from 112 ('p') map to code − 112, so
  // 'u' gives 5; lower codes add 7, so 'A' gives 72.
  if (position != std::string_view::npos) return static_cast<uint8_t>(64 + position);
  const unsigned code = static_cast<unsigned char>(aChar);
  if (code >= 112) return static_cast<uint8_t>(code - 112);
  return static_cast<uint8_t>(code + 7);
}

bool PrepareActorList(FunctionAsArray& theF, const binOperator* headOperator) {
  // append refuses a node once count reaches 254, so the count fits byte 0.
  constexpr int kMaxEntries = kMaxActors - 1;  // 254
  std::array<const binOperator*, kMaxActors + 1> nodeList{};
  MedSizeStr manList{};
  if (headOperator == nullptr) {
    theF.theActors = MedSizeStr{};
    return false;
  }
  int count = 1;
  nodeList[1] = headOperator;
  manList[1] = ConvertChar(headOperator->maneuver);

  auto append = [&](const binOperator* node) {
    if (count >= kMaxEntries) return false;
    ++count;
    nodeList[count] = node;
    manList[count] = ConvertChar(node->maneuver);
    return true;
  };

  // Layer by layer; within a layer each node's arg2 goes before its arg1.
  int layerFirst = 1;
  // nodeList is the breadth-first queue: each pass appends the children of the previous layer. A
  // child always lands after its parent, so BlindEval, walking from n down to 1, meets operands
  // before their operator.
  int layerLast = 1;
  while (layerFirst <= layerLast) {
    for (int k = layerFirst; k <= layerLast; ++k) {
      const binOperator* node = nodeList[k];
      if ((node->arg2 != nullptr && !append(node->arg2)) ||
          (node->arg1 != nullptr && !append(node->arg1))) {
        theF.theActors = MedSizeStr{};
        return false;
      }
    }
    layerFirst = layerLast + 1;
    layerLast = count;
  }
  // Byte 0 holds the count n that BlindEval and ParametrosQueLee read.
  manList[0] = static_cast<uint8_t>(count);
  theF.theActors = manList;
  return true;
}

// Zero or a negative value means no allocation fails.
void FailNodeAllocationAt(int32_t n) { nodesUntilFailure = n > 0 ? n : 0; }

int32_t LiveNodeCount() { return liveNodes; }

}  // namespace ondivex
