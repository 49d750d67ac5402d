/*
 * Compiles small sources to check the directives that create symbols or limit where they are seen:
 * MODULE, OVERLAY, EQU, SET and EXPORT, and last the start of a layout source. Sources that must
 * compile are checked either against expected bytes at an image address or against a plainer
 * source that must give the same image. Sources that must fail are paired with their exact
 * message. The tests share no state, since each source is compiled on its own.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/CompileFixture.h"
#include "support/Expectations.h"

namespace veltro::test {
namespace {

// A source and a plainer one that must give the same image.
struct EquivalentCase {
  std::string source;
  // Written with register numbers in place of the symbols under test, so that a wrongly resolved
  // name shows up as a different image.
  std::string equivalent;
};

// Compares whole images, so a difference anywhere counts, not just in the code. A source that does
// not compile ends the loop, because its image could not be compared; a differing image is
// recorded and the remaining cases still run. The ASSERT macros return from this function alone,
// so the calling test goes on after it.
void ExpectSameImages(const std::vector<EquivalentCase>& cases) {
  for (const EquivalentCase& c : cases) {
    const CompileRun run = CompileSource(c.source);
    const CompileRun plain = CompileSource(c.equivalent);
    ASSERT_TRUE(run.succeeded()) << c.source << ": " << run.error();
    ASSERT_TRUE(plain.succeeded()) << c.equivalent << ": " << plain.error();
    EXPECT_EQ(run.image, plain.image) << c.source;
  }
}

// ------------------------------------------------------------------ MODULE

// A module with one RET gets a return label, so CALL #name works from
// outside; its labels live apart from those outside it.
TEST(ModuleTest, AModuleWithOneRetIsCalledByItsName) {
  // The routine starts at register 2 and its RET is at 4. CALL #delay therefore becomes JMPRET 4,
  // #2: it stores the return address in the RET and jumps to the start. The loop inside the module
  // turns into JMP #2.
  const std::string equivalent = Lines({
      "start   JMPRET 4, #2",
      "        JMP #0",
      "        NOP",
      "        JMP #2",
      "        RET",
  });
  const std::string body = Lines({
      "loop    NOP",
      "        JMP #loop",
      "        RET",
      "        END MODULE",
  });
  // The first two cases show that the name may stand as the label of MODULE or after it. In the
  // third the module lies at register 0 with its RET at 1, hence JMPRET 1, #0.
  ExpectSameImages({
      {Lines({"start   CALL #delay", "        JMP #start", "delay   MODULE"}) + body, equivalent},
      {Lines({"start   CALL #delay", "        JMP #start", "        MODULE delay"}) + body, equivalent},
      // a module defined before its caller
      {Lines({"        MODULE delay", "        NOP", "        RET", "        END MODULE",
              "        CALL #delay"}),
       Lines({"        NOP", "        RET", "        JMPRET 1, #0"})},
  });
}

// CALL is at 0, routine at 1 and its RET at 2, so the call must encode as JMPRET 2, #1. The module
// opens directly after that RET, and none of its three forms may take the return label away from
// routine.
TEST(ModuleTest, ARoutineRightBeforeAModuleKeepsItsReturnLabel) {
  const std::string routine = Lines({"        CALL #routine", "routine NOP", "        RET"});
  const std::string equivalent = Lines({"        JMPRET 2, #1", "        NOP", "        RET", "        NOP"});
  ExpectSameImages({
      {routine + Lines({"        MODULE m", "        NOP", "        END MODULE"}), equivalent},
      {routine + Lines({"m       MODULE", "        NOP", "        END MODULE"}), equivalent},
      {routine + Lines({"        MODULE", "        NOP", "        END MODULE"}), equivalent},
  });
}

// Four labels named loop live side by side: one outside, one in module a and one in each of two
// unnamed modules, which therefore count as separate. The label on the line of END MODULE still
// belongs to the module being closed, or the done after it would be a duplicate.
TEST(ModuleTest, ModulesKeepTheirLabelsApart) {
  const CompileRun run = CompileSource(Lines({
      "loop    NOP",
      "        MODULE a",
      "loop    NOP",
      ":next   JMP #:next",
      "        END MODULE",
      "        MODULE",
      "loop    NOP",
      "        END MODULE",
      "        MODULE",
      "loop    NOP",
      "done    END MODULE",
      "done    JMP #loop",
  }));
  ASSERT_TRUE(run.succeeded()) << run.error();
  // The source above is checked just for compiling; this pair checks that a label inside a module
  // gets its register, here 0.
  ExpectSameImages({{Lines({"        MODULE a", "x       NOP", "        JMP #x", "        END MODULE"}),
                     Lines({"        NOP", "        JMP #0"})}});
}

// A module left open is noticed at the next MODULE, at END or at the end of the source, and the
// last of these has its own wording. An unnamed module is reported by number, '<2>' for the
// second. A module name is itself a label outside the module, so an existing m makes it a
// duplicate.
TEST(ModuleTest, FaultsAreReported) {
  ExpectFailures({
      {Lines({"        MODULE a", "        MODULE b"}),
       "Previous MODULE 'a' is missing an END MODULE ( 'MODULE' )"},
      {Lines({"        MODULE", "        END MODULE", "        MODULE", "b       MODULE"}),
       "Previous MODULE '<2>' is missing an END MODULE ( 'MODULE' )"},
      {Lines({"        MODULE a", "        NOP", "        END"}),
       "Previous MODULE 'a' is missing an END MODULE"},
      {Lines({"        MODULE a", "        NOP"}), "MODULE 'a' is missing an END MODULE"},
      {Lines({"        NOP", "        END MODULE"}), "No previous MODULE ( 'MODULE' )"},
      {Lines({"        MODULE ADD"}), "Module name expected ( 'ADD' )"},
      {Lines({"        MODULE 5"}), "Invalid label name ( '5' )"},
      {Lines({"main    NOP", "        MODULE :x"}), "Cannot use local label names as Module names"},
      {Lines({"        BYTE 1", "        MODULE m"}), "NOt long aligned"},
      {Lines({"        MODULE m", "        ORG 5"}), "Only ORG OVERLAY can be used within MODULE ( '5' )"},
      {Lines({"m       NOP", "        MODULE m", "        END MODULE"}), "Duplicate label ( 'm' )"},
      {Lines({"        MODULE m", "inner   NOP", "        END MODULE", "        JMP #inner"}),
       "No such label defined ( 'inner' )"},
      {Lines({"        ORG OVERLAY code"}), "ORG OVERLAY not supported yet"},
      {Lines({"        MODULE m", "        ORG OVERLAY"}), "ORG OVERLAY not supported yet"},
  });
}

// ----------------------------------------------------------------- OVERLAY

TEST(OverlayTest, AnOverlayReservesZeroLongsAndNamesItsCogAddress) {
  // Sixteen reserved longs are 64 zero bytes. Then come three longs, lowest byte first: next is 4
  // + 16 = 20, ov is its cog address 4, and @ov is the hub address 40.
  Bytes expected(64, 0);
  for (const std::uint8_t b : {20, 0, 0, 0, 4, 0, 0, 0, 40, 0, 0, 0}) expected.push_back(b);
  // The other two cases end exactly at the limit, 480 + 16 and 495 + 1 both being 496.
  ExpectBytesAt({
      // the size kept with the cog address does not leak into the register
      {Lines({"        ORG 4", "ov      OVERLAY 16", "next    LONG next, ov, @ov"}), kCodeStart, expected},
      {Lines({"        ORG 480", "ov      OVERLAY 16"}), kCodeStart, Bytes(64, 0)},
      {Lines({"        ORG 495", "ov      OVERLAY 1"}), kCodeStart, Bytes(4, 0)},
  });
}

// The largest size is what remains up to register 496: 16 from register 480, and 496 from register
// 0. A size of 17 at 480 is thus the smallest that fails there.
TEST(OverlayTest, FaultsAreReported) {
  ExpectFailures({
      {Lines({"        ORG 480", "ov      OVERLAY 17"}), "Overlay size is too large ( max sixe  16 )"},
      {Lines({"ov      OVERLAY 497"}), "Overlay size is too large ( max sixe  496 )"},
      {Lines({"        OVERLAY 4"}), "Label must preceed OVERLAY ( 'OVERLAY' )"},
      {Lines({"ov      OVERLAY 0"}), "Expression must greater than zero"},
      {Lines({"start   NOP", "ov      OVERLAY start"}), "No such constant defined ( 'start' )"},
      {Lines({"        BYTE 1", "ov      OVERLAY 1"}), "NOt long aligned ( 'OVERLAY' )"},
      {Lines({"ov      OVERLAY 2", "ov      OVERLAY 2"}), "Duplicate label ( 'ov' )"},
  });
}

// ------------------------------------------------------------- EQU and SET

TEST(EquSetTest, ConstantsTakeTheirValues) {
  // Operators apply from left to right, so 2 + 3 * 4 is 20 and not 14. An EQU may follow its use
  // in data, whereas a SET symbol has the value of the latest SET above the use, giving 1, 2 and
  // then -1 for a. Inside the module its own k hides the outer one, which is back after END
  // MODULE.
  ExpectBytesAt({
      {Lines({"five    EQU 5", "        LONG five"}), kCodeStart, {5, 0, 0, 0}},
      {Lines({"        LONG later", "later   EQU 2 + 3 * 4"}), kCodeStart, {20, 0, 0, 0}},
      {Lines({"a       SET 1", "        BYTE a", "a       SET 2", "        BYTE a", "a       SET -1",
              "        LONG a"}),
       kCodeStart,
       {1, 2, 0xFF, 0xFF, 0xFF, 0xFF}},
      // before its first SET a SET symbol is not defined, in both passes
      {Lines({"        LONG a, 9", "a       SET 7", "        LONG a"}),
       kCodeStart,
       {0, 0, 0, 0, 9, 0, 0, 0, 7, 0, 0, 0}},
      {Lines({"k       EQU 4", "        MODULE m", "k       EQU 3", "        LONG k", "        END MODULE",
              "        LONG k"}),
       kCodeStart,
       {3, 0, 0, 0, 4, 0, 0, 0}},
  });
  // The same constant serves as a register in the destination and as a number after #, 16 in both
  // places.
  ExpectSameImages({{Lines({"reg     EQU $10", "        MOV reg, #reg"}), Lines({"        MOV 16, #16"})}});
}

// SET may change a symbol that SET created, but not one from EQU or a label, and EQU never
// redefines a name. The value needs constants defined above it, so b SET a fails even though a is
// set on the next line.
TEST(EquSetTest, FaultsAreReported) {
  ExpectFailures({
      {Lines({"        EQU 5"}), "Label must preceed EQU ( 'EQU' )"},
      {Lines({"        SET 5"}), "Label must preceed SET ( 'SET' )"},
      {Lines({"a       EQU 5", "a       SET 6"}), "Label 'a' was not previous defined by SET"},
      {Lines({"a       NOP", "a       SET 6"}), "Label 'a' was not previous defined by SET"},
      {Lines({"a       SET 5", "a       EQU 6"}), "Duplicate label ( 'a' )"},
      {Lines({"a       EQU 1", "a       EQU 2"}), "Duplicate label ( 'a' )"},
      {Lines({"start   NOP", "x       EQU start"}), "No such constant defined ( 'start' )"},
      {Lines({"x       EQU later", "later   NOP"}), "No such constant defined ( 'later' )"},
      {Lines({"b       SET a", "a       SET 1"}), "No such constant defined ( 'a' )"},
  });
}

// ------------------------------------------------------------------ EXPORT

TEST(ExportTest, ALabelBecomesAvailableUnderItsBareName) {
  // In both forms loop is register 1. EXPORT places nothing: in the second case :loop names the
  // very long that follows, which is why the value is found at kCodeStart + 4 and not at + 8.
  ExpectBytesAt({
      {Lines({"main    NOP", ":loop   NOP", "        EXPORT :loop", "        LONG loop"}),
       kCodeStart + 8,
       {1, 0, 0, 0}},
      {Lines({"main    NOP", ":loop   EXPORT", "        LONG loop"}), kCodeStart + 4, {1, 0, 0, 0}},
      // the export of a SET symbol keeps the value it had
      {Lines({"        MODULE m", "k       SET 3", "        EXPORT k", "k       SET 4", "        END MODULE",
              "        LONG k"}),
       kCodeStart,
       {3, 0, 0, 0}},
  });
  // The label entry is at register 1 in both sources, whether EXPORT names it afterwards or stands
  // on its line, so the jump from outside the module must be JMP #1.
  ExpectSameImages({
      {Lines({"        MODULE m", "        NOP", "entry   NOP", "        EXPORT entry", "        END MODULE",
              "        JMP #entry"}),
       Lines({"        NOP", "        NOP", "        JMP #1"})},
      {Lines({"        MODULE m", "        NOP", "entry   EXPORT", "        NOP", "        END MODULE",
              "        JMP #entry"}),
       Lines({"        NOP", "        NOP", "        JMP #1"})},
  });
}

// EXPORT looks the label up at once, so it has to be defined above. The bare name must still be
// free: main is already its own bare name, and :loop collides with an earlier loop outside main.
TEST(ExportTest, FaultsAreReported) {
  ExpectFailures({
      {Lines({"main    NOP", ":1      NOP", "        EXPORT :1"}), "Cannot export numeric local label names"},
      {Lines({"        EXPORT later", "later   NOP"}), "Label not found ( 'later' )"},
      {Lines({"main    NOP", "        EXPORT main"}),
       "A label with the exported name already exists ( 'main' )"},
      {Lines({"loop    NOP", "main    NOP", ":loop   NOP", "        EXPORT :loop"}),
       "A label with the exported name already exists ( 'loop' )"},
      {Lines({"        EXPORT"}), "Label name expected"},
      {Lines({"        EXPORT MOV"}), "Label name expected ( 'MOV' )"},
  });
}

// ------------------------------------------------------------ layout source

TEST(LayoutSourceTest, ALabelThenAlignLongStartsALayoutWithoutHeader) {
  const CompileRun run = CompileSource(Lines({
      "image   ALIGN LONG",
      "        ALIGN STACK",
      "        LONG image, 5",
  }));
  ASSERT_TRUE(run.succeeded()) << run.error();
  // The image fills the whole 32 KB of hub memory whatever the source places. An ASSERT is needed
  // here because the lines below index into the image.
  ASSERT_EQ(run.image.size(), 32768u);
  // The label is at 0, the data follows it, and nothing else is written:
  // no header, no checksum.
  EXPECT_EQ(Bytes(run.image.begin(), run.image.begin() + 8), (Bytes{0, 0, 0, 0, 5, 0, 0, 0}));
  // Starts after the two longs placed. ASSERT stops at the first byte that is not 0, and the
  // streamed address tells which one it was.
  for (std::size_t at = 8; at < run.image.size(); ++at) ASSERT_EQ(run.image[at], 0) << at;
}

}  // namespace
}  // namespace veltro::test
