/*
 * Tests that EscribeArchivoSeguro either replaces a file's bytes whole and returns an empty
 * string, or returns a non-empty reason and leaves the folder as it was. Each test works in a
 * fresh folder made in SetUp and removed in TearDown. Lee and Pon read and write raw bytes, and
 * Archivos counts folder entries to prove that no temporary file remains.
 */
#include "core/safe_write.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/png_writer.h"
#include "core/raster_picture.h"
#include "write_limit.h"

namespace ondivex {
namespace {

namespace fs = std::filesystem;

class SafeWrite : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep folders apart across concurrent runs and across tests.
    carpeta = fs::temp_directory_path() /
              ("ondivex_write_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears anything left by an earlier run that died before TearDown.
    fs::remove_all(carpeta);
    fs::create_directories(carpeta);
  }
  void TearDown() override { fs::remove_all(carpeta); }
  static std::string Lee(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
  }
  static void Pon(const fs::path& p, const std::string& bytes) {
    std::ofstream f(p, std::ios::binary);
    f << bytes;
  }
  long Archivos() const { return std::distance(fs::directory_iterator(carpeta), fs::directory_iterator()); }
  fs::path carpeta;
};

TEST_F(SafeWrite, ReplacesTheFileWholeAndLeavesNothingBehind) {
  const fs::path ruta = carpeta / "toro.stl";
  // An explicit length of 7 keeps the embedded NUL and the 'x', so the bytes must be written
  // verbatim.
  EXPECT_EQ(EscribeArchivoSeguro(ruta.string(), std::string("first\0x", 7)), "");
  EXPECT_EQ(Lee(ruta), std::string("first\0x", 7));
  EXPECT_EQ(EscribeArchivoSeguro(ruta.string(), "second"), "");
  EXPECT_EQ(Lee(ruta), "second");
  // A folder that does not exist, no name, a folder as the target: a reason, no file.
  EXPECT_NE(EscribeArchivoSeguro((carpeta / "no" / "toro.stl").string(), "x"), "");
  EXPECT_NE(EscribeArchivoSeguro(carpeta.string() + "/", "x"), "");
  EXPECT_NE(EscribeArchivoSeguro("", "x"), "");
  fs::create_directory(carpeta / "dir");
  EXPECT_NE(EscribeArchivoSeguro((carpeta / "dir").string(), "x"), "");
  // Only toro.stl and dir remain, so none of the failed writes left a file behind.
  EXPECT_EQ(Archivos(), 2);
}

TEST_F(SafeWrite, KeepsPermissionsAndFollowsALink) {
  const fs::path ruta = carpeta / "doc.ovx", enlace = carpeta / "link.ovx";
  Pon(ruta, "old");
  ASSERT_EQ(::chmod(ruta.c_str(), 0640), 0);
  // The link target is a bare file name, so it resolves inside the folder.
  fs::create_symlink(ruta.filename(), enlace);
  EXPECT_EQ(EscribeArchivoSeguro(enlace.string(), "new"), "");
  // The link itself must survive, meaning the write went through to its target.
  EXPECT_TRUE(fs::is_symlink(enlace));
  EXPECT_EQ(Lee(ruta), "new");
  struct stat st {};
  ASSERT_EQ(::stat(ruta.c_str(), &st), 0);
  // Masking with 07777 keeps the permission and special bits and drops the file-type bits.
  EXPECT_EQ(st.st_mode & 07777, 0640u);
}

// A write cut short by a size limit (a full disk does the same) is reported and leaves
// the old file whole: for raw bytes and for a PNG picture.
TEST_F(SafeWrite, AWriteCutShortLeavesTheOldFileWhole) {
  const fs::path ruta = carpeta / "old.stl", png = carpeta / "old.png";
  const std::string viejo(20000, 'o');
  Pon(ruta, viejo);
  Pon(png, viejo);
  const std::string nuevo(30000, 'n');
  EXPECT_EQ(ConLimiteEnHijo(4096, [&] { return EscribeArchivoSeguro(ruta.string(), nuevo); }),
            "File too large");
  const Imagen grande(200, 200);
  EXPECT_EQ(ConLimiteEnHijo(4096, [&] { return EscribePng(grande, png.string()); }), "File too large");
  EXPECT_EQ(Lee(ruta), viejo);
  EXPECT_EQ(Lee(png), viejo);
  // The two entries are old.stl and old.png.
  EXPECT_EQ(Archivos(), 2) << "no temporary file is left";
  // Within the limit the same writes succeed.
  EXPECT_EQ(ConLimiteEnHijo(1 << 20, [&] { return EscribeArchivoSeguro(ruta.string(), nuevo); }), "");
  EXPECT_EQ(Lee(ruta), nuevo);
}

}  // namespace
}  // namespace ondivex
