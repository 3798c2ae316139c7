#pragma once
// The text store: every text the player reads is looked up here by key.
// A missing key yields the key itself.
#include <map>
#include <string>
#include <vector>

class MLanguage {
public:
    static MLanguage* share();
    static void destroy();

    // false: the packaged "natural/lang/local_lang_cn.xml"; true: "lang/lang_cn.xml"
    // through ResManager. Keys already present keep their first text.
    void ReadLangClient(bool fromResources);
    void readErroLang();
    void readTipsLang();

    std::string getLocalLang(const std::string& key) const;
    std::string getErrorLang(const std::string& key) const;
    std::string getRandTip() const;

    void recordLocalLang(const std::string& key, const std::string& text);
    void recordErrorLang(const std::string& key, const std::string& text);

private:
    MLanguage() = default;
    std::map<std::string, std::string> m_client;
    std::map<std::string, std::string> m_error;
    std::vector<std::string> m_tips;
};
