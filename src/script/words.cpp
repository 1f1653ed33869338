/*
 * Builds the keyword table on the first call and returns that same table afterwards; a name added
 * twice keeps the later action.
 */
#include "script/word_table.h"

namespace kolvi::script {

const WordTable& LanguageWords() {
  static const WordTable table = [] {
    WordTable t;
    AddControlWords(t);
    AddArithmeticWords(t);
    AddVariableWords(t);
    AddTurtleWords(t);
    AddPenWords(t);
    AddFontWords(t);
    AddHostWords(t);
    AddMotionWords(t);
    AddFigureWords(t);
    AddTextWords(t);
    return t;
  }();
  return table;
}

}  // namespace kolvi::script
