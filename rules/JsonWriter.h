#pragma once
// JsonWriter: writes indented JSON text straight into a string, in the layout of the usual
// pretty printers (four spaces, one member a line, empty lists as []). The saved match is
// written at every human turn; building a document tree first cost more than the write.
#include <string>
#include <vector>

namespace scopa {

class JsonWriter {
public:
    JsonWriter() { out_.reserve(8192); }
    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    void Key(const std::string& k);
    void String(const std::string& s);
    void Int(long long v);
    void Float(float v);  // the shortest text that reads back as the same float
    void Bool(bool b);
    void StringArray(const std::vector<std::string>& list);
    const std::string& text() const { return out_; }

    static void AppendEscaped(std::string& out, const std::string& s);

private:
    void BeforeValue();
    void Newline();
    std::string out_;
    std::vector<int> counts_;  // members written so far in each open object or array
    bool afterKey_ = false;
};

}  // namespace scopa
