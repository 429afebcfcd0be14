/*
 * Delivers a text through a Completion that the caller awaits. An empty URL or a cached file
 * completes it before TxtLoading returns; a download completes it later, from the continuation on
 * GetTxtDate. Both download callbacks compare the load number, so an overtaken load neither
 * changes _txtData nor returns its text.
 */
#include "Scripts/View/Loaders/LoadTxtUrl.h"

#include "Engine/Core/Handle.h"
#include "Scripts/Config/DownloadFileType.h"
#include "Scripts/Config/HttpFromConfig.h"
#include "Scripts/Tools/BackendHttp.h"
#include "Scripts/Tools/OtherTool.h"
#include "Scripts/Tools/UtilityTool.h"
#include "Scripts/View/Loaders/LoaderSupport.h"

#include <memory>
#include <utility>

using Result = std::optional<std::string>;

Engine::Completion<Result> LoadTxtUrl::TxtLoading(const std::string& name, const std::string& url) {
    Engine::Completion<Result> done;
    const uint64_t load = _loads.Next();
    if (url.empty()) {
        OtherTool::TipWarning("文本检测\n" + name + "下载地址为空！");
        done.Complete(std::nullopt);
        return done;
    }

    const auto [cached, savePath] = LoaderSupport::FindCached(url, DownloadFileType::TEXTFILE);
    if (cached) {
        // Nothing is awaited since the number was taken, so this load is still the latest and
        // needs no check.
        _txtData = UtilityTool::FileUtility::ReadAllText(savePath);
        done.Complete(_txtData);
        return done;
    }

    const Engine::Handle<LoadTxtUrl> self(this);
    auto config = std::make_shared<HttpFromConfig>(name, url, savePath, [self, load](HttpFromConfig& c) {
        LoadTxtUrl* loader = self.Get();
        if (loader && loader->_loads.IsLatest(load)) loader->_txtData = c.TextContent;
    });
    // The result is this request's own text, never the field: a failed download must not hand back an earlier
    // load's text.
    BackendHttp::GetTxtDate(config).Then([self, load, config, done](const bool& ok) mutable {
        LoadTxtUrl* loader = self.Get();
        // If load 2 starts while load 1 downloads, load 1 ends with 1 != 2 and its caller gets no
        // text, even though the download succeeded.
        if (ok && loader && loader->_loads.IsLatest(load)) {
            done.Complete(config->TextContent);
        } else {
            done.Complete(std::nullopt);
        }
    });
    return done;
}
