// The walk through a tree of folders.

#include <vector>

#include "standins/phone/inside/Lock.h"
#include "standins/phone/inside/Visit.h"

namespace phone {

class Visit::Walk {
public:
    Walk(const Visit& visit, const FileSystem& session, Loan& loan, TelaFolderCallback callback)
        : m_visit(visit), m_session(session), m_loan(loan), m_callback(callback) {}

    // Gives the folder its files, and its subfolders their names.
    void Fill(TELA_FOLDER_CONTENT& content) {
        Publish(content);
        FillFiles(content);
    }

    // Gives the folder its arrays: the files still blank, and the subfolders named.
    void Publish(TELA_FOLDER_CONTENT& content) {
        const Folder& folder = FolderOf(content);
        content.fileCount = folder.files.size();
        content.files = m_loan.New<TELA_FILE_INFO>(folder.files.size());
        content.subfolders = m_loan.New<TELA_FOLDER_CONTENT>(folder.folders.size());
        for (const auto& [name, subfolder] : folder.folders) {
            content.subfolders[content.subfolderCount++] = Named(*subfolder);
        }
    }

    // Writes no more files than the array, which may have been handed out before the folder
    // changed.
    void FillFiles(TELA_FOLDER_CONTENT& content) {
        const std::span<TELA_FILE_INFO> files(content.files, content.fileCount);
        auto file = files.begin();
        for (const auto& [name, stored] : FolderOf(content).files) {
            if (file == files.end()) return;
            *file++ = DescribeFile(m_loan, name, stored.file);
        }
    }

    // Takes one of the steps above for the whole tree.
    void ForTree(TELA_FOLDER_CONTENT& content, void (Walk::*step)(TELA_FOLDER_CONTENT&)) {
        (this->*step)(content);
        for (TELA_FOLDER_CONTENT& subfolder : SubfoldersOf(content)) ForTree(subfolder, step);
    }

    // Calls back for each folder, depth first, having filled it if that is still to do.
    TelaResult Announce(TELA_FOLDER_CONTENT& content) {
        if (!content.files) {
            Fill(content);
        } else if (m_session.device->Described().publishesAhead) {
            FillFiles(content);
        }
        if (const TelaResult stop = CallBack()) return stop;
        for (TELA_FOLDER_CONTENT& subfolder : SubfoldersOf(content)) {
            if (const TelaResult stop = Announce(subfolder)) return stop;
        }
        return kTelaOk;
    }

    // Fills the tree, leads it back into itself, and calls back for each folder that it had.
    TelaResult AnnounceInACircle(TELA_FOLDER_CONTENT& top) {
        ForTree(top, &Walk::Fill);
        std::vector<TELA_FOLDER_CONTENT*> folders;
        Collect(top, folders);
        std::vector<TELA_FOLDER_CONTENT*> leaves;
        for (TELA_FOLDER_CONTENT* folder : folders) {
            if (folder->subfolderCount > 0) continue;
            folder->subfolders = m_loan.New<TELA_FOLDER_CONTENT>();
            folder->subfolderCount = 1;
            leaves.push_back(folder);
        }
        // Copied once every leaf leads on, so that a top without subfolders leads to itself.
        for (TELA_FOLDER_CONTENT* leaf : leaves) leaf->subfolders[0] = top;

        for (size_t i = 0; i < folders.size(); ++i) {
            if (const TelaResult stop = CallBack()) return stop;
        }
        return kTelaOk;
    }

    // A folder's structure before it is filled. Its second reserved word leads back to the folder.
    TELA_FOLDER_CONTENT Named(const Folder& folder) {
        TELA_FOLDER_CONTENT content{.size = sizeof content,
                                    .name = m_loan.Copy(folder.DevicePath()),
                                    .reserved = {0, ToWord(&folder)}};
        if (m_session.device->Described().givesFolderInfo) {
            content.info = m_loan.New<TELA_FOLDER_INFO>();
            content.info->name = m_loan.CopyOrNull(folder.name);
            content.info->attributes = FILE_ATTRIBUTE_DIRECTORY;
            content.info->modified = kDefaultTime;
        }
        return content;
    }

private:
    TelaResult CallBack() const {
        if (m_callback) {
            const Unlocked unlocked;
            m_callback(0);
        }
        return m_visit.Pass(Function::FolderWalked, m_session);
    }

    // The tree's folders, depth first.
    static void Collect(TELA_FOLDER_CONTENT& content, std::vector<TELA_FOLDER_CONTENT*>& folders) {
        folders.push_back(&content);
        for (TELA_FOLDER_CONTENT& subfolder : SubfoldersOf(content)) Collect(subfolder, folders);
    }

    static const Folder& FolderOf(const TELA_FOLDER_CONTENT& content) {
        return *FromWord<const Folder*>(content.reserved[1]);
    }

    static std::span<TELA_FOLDER_CONTENT> SubfoldersOf(const TELA_FOLDER_CONTENT& content) {
        return {content.subfolders, static_cast<size_t>(content.subfolderCount)};
    }

    const Visit& m_visit;
    const FileSystem& m_session;
    Loan& m_loan;
    TelaFolderCallback m_callback;
};

// A walk that stops short leaves what it has filled for the caller to free.
TelaResult Visit::TELAGetFolderInfo(TelaHandle fileSystem, DWORD options, DWORD reserved,
                                    const wchar_t* folder, TELA_FOLDER_CONTENT* content,
                                    TelaFolderCallback callback) {
    CheckWord(reserved, {0});
    const auto [session, failure] = Connected<FileSystem>(fileSystem);
    if (failure) return failure;
    if (m_cancelled) return kTelaCancelled;
    if (options != words::kListFolder && options != words::kListTree) return kTelaInvalidParameter;
    CheckSize(*content);
    const FoundFolder found = FindFolder(*session, folder);
    if (!found.folder) return found.failure;

    const auto loan = std::make_shared<Loan>();
    Walk walk(*this, *session, *loan, callback);
    *content = walk.Named(*found.folder);
    content->reserved[0] = loan->Ticket();
    Lend(Lent::FolderContent, loan->Ticket(), content, loan);

    if (options == words::kListFolder) {
        walk.Fill(*content);
        return kTelaOk;
    }
    const Description& described = session->device->Described();
    if (described.walksInACircle) return walk.AnnounceInACircle(*content);
    if (described.walksAhead) walk.ForTree(*content, &Walk::Fill);
    if (described.publishesAhead) walk.ForTree(*content, &Walk::Publish);
    return walk.Announce(*content);
}

TelaResult Visit::TELAFreeFolderContentStructure(TELA_FOLDER_CONTENT* content) {
    return TakeBack(Lent::FolderContent, content->reserved[0], content);
}

}  // namespace phone
