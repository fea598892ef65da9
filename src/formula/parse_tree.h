// The parse tree of a reduced formula text and its flattening into the opcode list of a
// compiled formula. Nodes live only during one compilation and are always freed.
#pragma once

#include <cstdint>
#include <string_view>

#include "formula/function_array.h"

namespace ondivex {

// A node: a value symbol (leaf), a function letter "A".."R" (operand arg1), an operator
// "+ - * / ^" (arg1 op arg2), "#" (-arg1), ">" (-arg1 + arg2) or "<" (-arg1 - arg2).
struct binOperator {
  char maneuver = 0;
  binOperator* arg1 = nullptr;
  binOperator* arg2 = nullptr;
};

// False when the last compilation could not allocate a tree node.
extern bool memoryOK;

// A new node with both operands none, or nullptr (and memoryOK false) when allocation fails.
binOperator* NewVoidNode();
// A new node whose maneuver is `a`, or nullptr when allocation fails.
binOperator* SimpleNode(char a);

// The trees of a piece of reduced text at each grammar level, or nullptr when the piece
// cannot be read or a node cannot be allocated; nothing is left allocated on failure.
// Every level is left-associative; a leading "#" negates the first term only.
binOperator* ExpressionTree(std::string_view theText);
binOperator* TermTree(std::string_view theText);
binOperator* FactorTree(std::string_view theText);
binOperator* AtomTree(std::string_view theText);

// Frees the tree under `node` (nullptr is accepted) and sets `node` to nullptr.
void killTree(binOperator*& node);

// The opcode of a node symbol: "+-*/^#><" -> 64..71, value symbols -> 0..47, "A".."R" -> 72..89.
uint8_t ConvertChar(char aChar);

// Fills theF.theActors with the breadth-first opcode list of the tree (each node's arg2
// before its arg1). A tree of more than 254 nodes is refused: theActors is zeroed and the
// result is false.
bool PrepareActorList(FunctionAsArray& theF, const binOperator* headOperator);

// Test seam: the n-th NewVoidNode from now fails (0 turns failures off).
void FailNodeAllocationAt(int32_t n);
// Number of nodes allocated and not yet freed.
int32_t LiveNodeCount();

}  // namespace ondivex
