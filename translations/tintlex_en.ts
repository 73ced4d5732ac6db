<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja_JP">
<context>
    <name>tintlex</name>
    <message>
        <source>交互ﾊﾟﾀｰﾝ</source>
        <translation>Alternating pattern</translation>
    </message>
    <message>
        <source>ｸﾞﾗﾃﾞﾊﾟﾀｰﾝ</source>
        <translation>Gradient pattern</translation>
    </message>
    <message>
        <source>%1 パターン %2</source>
        <translation>%1, pattern %2</translation>
    </message>
    <message>
        <source>選択中</source>
        <translation>chosen</translation>
    </message>
    <message>
        <source>%1文字以上入力してください</source>
        <translation>Type at least %1 characters</translation>
    </message>
    <message>
        <source>配色の保存</source>
        <translation>Save Color Scheme</translation>
    </message>
    <message>
        <source>保存できる配色は%1件までです。
不要な配色を削除してから保存してください。</source>
        <translation>At most %1 color schemes can be saved.
Delete one you no longer need, then save.</translation>
    </message>
    <message>
        <source>配色の削除</source>
        <translation>Delete Color Scheme</translation>
    </message>
    <message>
        <source>%1 を削除してよろしいですか？</source>
        <translation>Delete %1?</translation>
    </message>
</context>
<context>
    <name>tintlex::AboutBox</name>
    <message>
        <source>E-MAIL  (なし)</source>
        <translation>E-MAIL  (none)</translation>
    </message>
    <message>
        <source>About</source>
        <translation>About</translation>
    </message>
    <message>
        <source>O K</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>tintlex::MainWindow</name>
    <message>
        <source>ｱﾊﾞｳﾄ</source>
        <translation>About</translation>
    </message>
    <message>
        <source>About...(&amp;A)</source>
        <translation>&amp;About...</translation>
    </message>
    <message>
        <source>ﾍﾙﾌﾟ[HTML](&amp;H)</source>
        <translation>&amp;Help (HTML)</translation>
    </message>
    <message>
        <source>ﾊﾟﾚｯﾄの表示(&amp;P)</source>
        <translation>Show &amp;Palette</translation>
    </message>
    <message>
        <source>プレビュー</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>左へ送る</source>
        <translation>Slide left</translation>
    </message>
    <message>
        <source>右へ送る</source>
        <translation>Slide right</translation>
    </message>
    <message>
        <source>配色</source>
        <translation>Color schemes</translation>
    </message>
    <message>
        <source>背景色</source>
        <translation>Background color</translation>
    </message>
    <message>
        <source>左端の色</source>
        <translation>Left color</translation>
    </message>
    <message>
        <source>右端の色</source>
        <translation>Right color</translation>
    </message>
    <message>
        <source>中間色</source>
        <translation>Middle color</translation>
    </message>
    <message>
        <source>左と中の色を入れ替え</source>
        <translation>Swap left and middle colors</translation>
    </message>
    <message>
        <source>中と右の色を入れ替え</source>
        <translation>Swap middle and right colors</translation>
    </message>
    <message>
        <source>左と右の色を入れ替え</source>
        <translation>Swap left and right colors</translation>
    </message>
    <message>
        <source>赤</source>
        <translation>Red</translation>
    </message>
    <message>
        <source>緑</source>
        <translation>Green</translation>
    </message>
    <message>
        <source>青</source>
        <translation>Blue</translation>
    </message>
    <message>
        <source>色相</source>
        <translation>Hue</translation>
    </message>
    <message>
        <source>彩度</source>
        <translation>Saturation</translation>
    </message>
    <message>
        <source>明度</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>文字列</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>HTMLをｺﾋﾟｰ</source>
        <translation>Copy HTML</translation>
    </message>
    <message>
        <source>修飾</source>
        <translation>Style</translation>
    </message>
    <message>
        <source>太字</source>
        <translation>Bold</translation>
    </message>
    <message>
        <source>斜体</source>
        <translation>Italic</translation>
    </message>
    <message>
        <source>下線</source>
        <translation>Underline</translation>
    </message>
    <message>
        <source>取消線</source>
        <translation>Strike</translation>
    </message>
    <message>
        <source>改行コード</source>
        <translation>Line breaks</translation>
    </message>
    <message>
        <source>２色ｸﾞﾗﾃﾞ</source>
        <translation>2 colors</translation>
    </message>
    <message>
        <source>３色ｸﾞﾗﾃﾞ</source>
        <translation>3 colors</translation>
    </message>
    <message>
        <source>色交互</source>
        <translation>Alternate</translation>
    </message>
    <message>
        <source>読込</source>
        <translation>Load</translation>
    </message>
    <message>
        <source>現在の配色を保存</source>
        <translation>Save scheme</translation>
    </message>
    <message>
        <source>削除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>ﾊﾟﾚｯﾄ</source>
        <translation>Palette</translation>
    </message>
    <message>
        <source>ｸﾞﾗﾃﾞﾊﾟﾀｰﾝ</source>
        <translation>Gradient pattern</translation>
    </message>
    <message>
        <source>背 景 色</source>
        <translation>Background</translation>
    </message>
    <message>
        <source>左</source>
        <translation>L</translation>
    </message>
    <message>
        <source>右</source>
        <translation>R</translation>
    </message>
    <message>
        <source>中</source>
        <translation>M</translation>
    </message>
    <message>
        <source>Ｒ</source>
        <translation>R</translation>
    </message>
    <message>
        <source>Ｇ</source>
        <translation>G</translation>
    </message>
    <message>
        <source>Ｂ</source>
        <translation>B</translation>
    </message>
    <message>
        <source>Ｈ</source>
        <translation>H</translation>
    </message>
    <message>
        <source>Ｓ</source>
        <translation>S</translation>
    </message>
    <message>
        <source>Ｖ</source>
        <translation>V</translation>
    </message>
    <message>
        <source>%1のバー</source>
        <translation>%1 bar</translation>
    </message>
    <message>
        <source>%1の位置</source>
        <translation>%1 marker</translation>
    </message>
    <message>
        <source>%1を減らす</source>
        <translation>Decrease %1</translation>
    </message>
    <message>
        <source>%1を増やす</source>
        <translation>Increase %1</translation>
    </message>
</context>
<context>
    <name>tintlex::PaletteWindow</name>
    <message>
        <source>16進数の色</source>
        <translation>Hexadecimal color</translation>
    </message>
    <message>
        <source>色見本</source>
        <translation>Color well</translation>
    </message>
    <message>
        <source>パレット</source>
        <translation>Palette</translation>
    </message>
    <message>
        <source>Ｒ</source>
        <translation>R</translation>
    </message>
    <message>
        <source>Ｇ</source>
        <translation>G</translation>
    </message>
    <message>
        <source>Ｂ</source>
        <translation>B</translation>
    </message>
</context>
<context>
    <name>tintlex::SchemeNameDialog</name>
    <message>
        <source>配色の保存</source>
        <translation>Save Color Scheme</translation>
    </message>
    <message>
        <source>作成した配色を保存する名前：</source>
        <translation>Name for the color scheme:</translation>
    </message>
    <message>
        <source>O K</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>保存する配色の名前を入力してください</source>
        <translation>Type a name for the color scheme.</translation>
    </message>
</context>
</TS>
