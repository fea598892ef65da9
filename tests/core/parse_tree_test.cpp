/*
 * Checks how formula text is compiled into a count byte followed by opcodes in a 256-entry actor
 * array, with constants and variables kept in `data` slots. `BuildFunctionAsArray` goes from text
 * to a tree (`BuildTree`/`ExpressionTree`) to the actor list (`PrepareActorList`), then frees the
 * tree with `killTree`. `LiveNodeCount` and `FailNodeAllocationAt` let the tests confirm that
 * every node is released on success, on malformed input, on a formula that is too long, and after
 * an allocation fails partway through. `memoryOK` reports whether the last build ran out of nodes.
 */
#include "formula/parse_tree.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formula/compiler.h"
#include "formula/evaluator.h"
#include "formula/text_reduction.h"

namespace ondivex {
namespace {

std::vector<int> Actors(const FunctionAsArray& f) {
  // Keeps the count byte plus exactly that many opcodes, so the expected lists never include the
  // zero tail.
  return std::vector<int>(f.theActors.begin(), f.theActors.begin() + 1 + f.theActors[0]);
}

// Operators go in level by level with the right operand before the left. For example, "2^3^2"
// parses as (2^3)^2 and gives 68, then 12 for the right 2 and 68 for 2^3, then 13 for 3 and 12
// again because the equal constant reuses its slot.
TEST(CompiledFormulaTest, OpcodeListsAreBreadthFirstWithArg2First) {
  const struct {
    std::string text;
    std::vector<int> actors;  // count, then opcodes
  } cases[] = {
      {"u+2*v", {5, 64, 66, 5, 6, 12}},
      {"0", {1, 12}},
      {"pi", {1, 11}},
      {"u", {1, 5}},
      {"cos(u)(2+sin(v))", {7, 66, 64, 72, 73, 12, 5, 6}},
      {"-u^2", {4, 69, 68, 12, 5}},
      {"-u+v", {3, 70, 6, 5}},
      {"-u-v", {3, 71, 6, 5}},
      {"-u*v+1", {5, 70, 12, 66, 6, 5}},
      {"(-u)^2", {4, 68, 12, 69, 5}},
      {"u-v/2", {5, 65, 67, 5, 12, 6}},
      {"2^3^2", {5, 68, 12, 68, 13, 12}},
      {"u/v", {3, 67, 6, 5}},
      {"abs(u)", {2, 85, 5}},
      {"argsinh(v)", {2, 89, 6}},
      {"sqr(u)tg(v)", {5, 66, 78, 75, 6, 5}},
  };
  for (const auto& c : cases) {
    FunctionAsArray f;
    ASSERT_EQ(BuildFunctionAsArray(c.text, "uv", f), "") << c.text;
    EXPECT_EQ(Actors(f), c.actors) << c.text;
    // Every entry past the listed opcodes must stay zero up to the end of the array.
    for (int i = f.theActors[0] + 1; i < 256; ++i) ASSERT_EQ(f.theActors[i], 0) << c.text;
  }
}

TEST(CompiledFormulaTest, DataHoldsPiTheConstantsAndZeroVariables) {
  FunctionAsArray f;
  ASSERT_EQ(BuildFunctionAsArray("u+2*v+0.25", "uv", f), "");
  // Slot 11 holds pi, and the literals take slots 12, 13 and so on in the order they appear. The
  // variable slots 5 and 6 start at zero.
  EXPECT_EQ(f.data[11], kPiFormula);
  EXPECT_EQ(f.data[12], 2.0L);
  EXPECT_EQ(f.data[13], 0.25L);
  EXPECT_EQ(f.data[5], 0.0L);
  EXPECT_EQ(f.data[6], 0.0L);
}

TEST(CompiledFormulaTest, CountByteEqualsTheNumberOfTreeNodes) {
  for (const std::string text : {"cos(u)(2+sin(v))", "-u-v*2^u/3", "((u))", "x+y+z-p*q"}) {
    uint8_t error = 1;
    binOperator* root = BuildTree(text, "uvxyzpq", error);
    ASSERT_EQ(error, 0) << text;
    FunctionAsArray f;
    ASSERT_TRUE(PrepareActorList(f, root));
    // The count byte equals the number of live tree nodes, so it is also the length of the opcode
    // list.
    EXPECT_EQ(f.theActors[0], LiveNodeCount()) << text;
    EXPECT_EQ(f.theActors[1], ConvertChar(root->maneuver)) << text;  // the root comes first
    killTree(root);
    // `killTree` nulls the caller's pointer as well as freeing the nodes.
    EXPECT_EQ(root, nullptr);
    EXPECT_EQ(LiveNodeCount(), 0);
  }
}

TEST(CompiledFormulaTest, TreesOfMoreThan254NodesAreRefused) {
  FunctionAsArray f;
  // A run of k variables is k leaves and k - 1 products.
  EXPECT_EQ(BuildFunctionAsArray(std::string(127, 'u'), "uv", f), "");
  // 127 leaves and 126 products make 253 nodes, and the leading minus adds one more for 254, the
  // largest count accepted. With 128 variables the total is 255 and the formula is refused.
  EXPECT_EQ(f.theActors[0], 253);
  EXPECT_EQ(BuildFunctionAsArray("-" + std::string(127, 'u'), "uv", f), "");
  EXPECT_EQ(f.theActors[0], 254);
  f.data[12] = 42;
  // A formula too long for a compiled formula says so.
  EXPECT_EQ(BuildFunctionAsArray(std::string(128, 'u'), "uv", f), "This is an expression too long.");
  // On refusal the actor array is zeroed while `data` is left alone.
  EXPECT_EQ(f.theActors, MedSizeStr{});
  EXPECT_EQ(f.data[12], 42.0L);  // the slots stay as they were
  EXPECT_EQ(BuildFunctionAsArray("-" + std::string(128, 'u'), "uv", f), "This is an expression too long.");
  EXPECT_EQ(LiveNodeCount(), 0);
  EXPECT_TRUE(memoryOK);
}

TEST(CompiledFormulaTest, ConvertCharMapsEverySymbolKind) {
  const struct {
    int symbol;
    int opcode;
  } cases[] = {{'+', 64}, {'-', 65}, {'*', 66}, {'/', 67}, {'^', 68}, {'#', 69}, {'>', 70},
               {'<', 71}, {'p', 0},  {'u', 5},  {'v', 6},  {'z', 10}, {'{', 11}, {'|', 12},
               {159, 47}, {'A', 72}, {'R', 89}};
  for (const auto& c : cases) EXPECT_EQ(ConvertChar(static_cast<char>(c.symbol)), c.opcode) << c.symbol;
}

TEST(ParseTreeTest, BuildersRefuseMalformedPiecesWithoutLeaking) {
  for (const char* piece : {"", "(", ")", "u+", "+u", "A(", "A", "A)u", "uv", "(u", "#", "u^", "u**v", "5"}) {
    binOperator* root = ExpressionTree(piece);
    EXPECT_EQ(root, nullptr) << piece;
    killTree(root);
    EXPECT_EQ(LiveNodeCount(), 0) << piece;
  }
  binOperator* none = nullptr;
  killTree(none);
  EXPECT_EQ(none, nullptr);
  FunctionAsArray f;
  // Filling with 3 beforehand shows that a null root clears the whole array rather than leaving it
  // untouched.
  f.theActors.fill(3);
  EXPECT_FALSE(PrepareActorList(f, nullptr));
  EXPECT_EQ(f.theActors, MedSizeStr{});
}

TEST(ParseTreeTest, AFailedAllocationFreesEveryNodeAndSetsMemoryOK) {
  for (const std::string text : {"cos(u)(2+sin(v))", "-u", "-u+v*2-3", "2^3^(u/v)", "asin(acos(-u))"}) {
    FunctionAsArray good;
    ASSERT_EQ(BuildFunctionAsArray(text, "uv", good), "") << text;
    const int nodes = good.theActors[0];
    // Fails each node allocation in turn, from the first to the last, and every failure must free
    // all nodes built so far.
    for (int n = 1; n <= nodes; ++n) {
      FailNodeAllocationAt(n);
      FunctionAsArray f;
      EXPECT_EQ(BuildFunctionAsArray(text, "uv", f), "Sorry: I cannot understand that formula.")
          << text << " failing node " << n;
      EXPECT_FALSE(memoryOK) << text << " failing node " << n;
      EXPECT_EQ(f.theActors, MedSizeStr{});
      EXPECT_EQ(LiveNodeCount(), 0) << text << " failing node " << n;
    }
    // Passing 0 switches off the injected failure, so the next build must match the good one
    // exactly.
    FailNodeAllocationAt(0);
    FunctionAsArray again;
    EXPECT_EQ(BuildFunctionAsArray(text, "uv", again), "");
    EXPECT_TRUE(memoryOK);
    EXPECT_EQ(again.theActors, good.theActors);
  }
}

}  // namespace
}  // namespace ondivex
