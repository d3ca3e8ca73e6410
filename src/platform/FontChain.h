#pragma once
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace platform {

// Which font draws which character: Noto Sans for Latin, Cyrillic and Vietnamese, Noto
// Sans CJK for Korean, Japanese and Chinese, then symbol fonts, all found through
// fontconfig. The CJK collection has one face per writing tradition, and the same
// character takes a different shape in each: the text's language picks the face, so
// Japanese kanji are drawn the Japanese way and Korean in the Korean face.
class FontChain {
public:
  // One font file of the chain.
  struct Face {
    std::string family;
    std::string file;
    long index = 0;           // face inside a collection (.ttc)
    bool boldWeight = false;  // a real bold cut; otherwise bold is synthesised
  };
  // The CJK faces, one per writing tradition; Simplified Chinese also serves languages
  // written in other scripts (its face has every Hangul, kana and Han glyph the game writes).
  enum class Cjk { SimplifiedChinese, Japanese, Korean, TraditionalChinese, HongKong, kCount };
  // The CJK face of a language code ("ja", "ko", "zh-Hant", "zh-TW" …).
  static Cjk CjkFor(const std::string& language);

  // A stretch of a line drawn by one face of the chain.
  struct Run {
    int face;
    std::string text;
  };

  // Opens the chain. Returns nullptr and says which Debian package to install when a
  // required font is missing.
  static std::unique_ptr<FontChain> Open(std::string& error);
  ~FontChain();
  FontChain(const FontChain&) = delete;
  FontChain& operator=(const FontChain&) = delete;

  // The face's font set to the size (opened on first use).
  TTF_Font* FontFor(bool bold, int face, int size, int outline);
  // Splits the line into runs, each in the first face that has its characters.
  std::vector<Run> SplitRuns(const std::string& line, bool bold, Cjk cjk);
  // True when some font of the chain has a glyph for the character.
  bool Provides(char32_t ch);
  const std::vector<Face>& Faces(bool bold) const { return bold ? bold_ : regular_; }
  // The faces in the order they are searched for a language's text.
  std::vector<Face> SearchOrder(bool bold, Cjk cjk);
  size_t OpenFonts() const { return fonts_.size(); }
  // Closes a runaway set of open fonts (one per face and outline width); call only
  // between renders, so no font in use goes away.
  void TrimFonts();

private:
  FontChain() = default;
  bool AddFamily(const std::string& family, const char* language, bool required, const char* package,
                 std::string& error);
  TTF_Font* FaceFont(bool bold, int face, int outline);
  void CloseFaces(int firstFace);
  // The chain position of the first face with the character, -1 when none has it.
  int FaceFor(bool bold, char32_t ch, Cjk cjk);
  // The face drawing a chain position for the language's CJK tradition.
  int FaceOf(int position, Cjk cjk);

  std::vector<Face> regular_, bold_;
  int chainLength_ = 0;  // the faces searched in order; the CJK variants come after
  int cjkPosition_ = -1;
  int cjkFaces_[int(Cjk::kCount)] = {};  // -1 until looked up
  struct OpenFont {
    TTF_Font* font = nullptr;
    int size = 0;
  };
  static constexpr int kFirstSize = 16;
  std::map<std::tuple<bool, int, int>, OpenFont> fonts_;  // by bold, face and outline
  std::unordered_map<char32_t, int> regularCover_, boldCover_;
};

}  // namespace platform
